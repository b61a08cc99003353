/*
 * Parses text strictly, from the front to its very end. Small helpers each consume or inspect the
 * head of a string_view: blanks, then a sign, then a hexadecimal prefix, and what remains must be
 * digits throughout, so one leftover character refuses the text. toInt32 builds its value from an
 * unsigned magnitude or bit pattern and applies the sign last; isTimeText walks in the same manner
 * but keeps no value.
 */
#include "platform/numbers.h"

#include "platform/cp1251.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<std::uint32_t> hexDigit(char c)
{
    if (isDigit(c))
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

// Only the space is skipped: a tab stays in the text and makes the later digit checks refuse it.
std::string_view skipBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// Strips a "$", "x" or "0x" prefix; false when there is none.
bool takeHexPrefix(std::string_view &text)
{
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        text.remove_prefix(1);
        return true;
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        return true;
    }
    return false;
}

std::optional<std::uint32_t> hexPattern(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const std::optional<std::uint32_t> digit = hexDigit(c);
        // Tested before the shift, so that no set bit is pushed out: $0FFFFFFF can take one more
        // digit, $10000000 cannot. Leading zeros cost nothing, which a limit of eight digits would
        // not allow.
        if (!digit || value > 0x0FFFFFFFu)
            return std::nullopt;
        value = value << 4 | *digit;
    }
    return value;
}

// The magnitude of a decimal number, up to 2^31 so that the lowest integer fits after its sign.
std::optional<std::uint32_t> decimalMagnitude(std::string_view digits)
{
    constexpr std::uint32_t limit = 0x80000000u;
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        // This is value * 10 + digit <= limit, rearranged so that it cannot overflow. After
        // 214748364 an 8 passes and gives 2147483648; a 9 lowers the bound to 214748363 and is
        // refused.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::size_t countDigits(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n;
}

} // namespace

namespace Numbers {

std::optional<std::int32_t> toInt32(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign comes before the prefix, so "-$10" is -16, while "$-10" fails on its minus in
    // hexPattern.
    if (takeHexPrefix(text)) {
        const std::optional<std::uint32_t> pattern = hexPattern(text);
        if (!pattern)
            return std::nullopt;
        // Two's complement arithmetic on the pattern: -$80000000 stays the lowest integer.
        const std::uint32_t value = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(value);
    }
    const std::optional<std::uint32_t> magnitude = decimalMagnitude(text);
    // 2147483648 is accepted by decimalMagnitude but is valid only behind a minus, where the
    // unsigned negation gives 0x80000000 again, the lowest integer.
    if (!magnitude || (!negative && *magnitude > 0x7FFFFFFFu))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

QString notAnIntegerMessage(std::string_view text)
{
    return QStringLiteral("'%1' не является целым числом").arg(Cp1251::toUnicode(text));
}

bool isTimeText(std::string_view text)
{
    text = skipBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // No digits at all is accepted here, which lets ".5" through.
    text.remove_prefix(countDigits(text));
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        text.remove_prefix(countDigits(text));
    }
    if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            text.remove_prefix(1);
        const std::size_t exponentDigits = countDigits(text);
        // Refuses "1E" and "1E+".
        if (exponentDigits == 0)
            return false;
        text.remove_prefix(exponentDigits);
    }
    return text.empty();
}

} // namespace Numbers
