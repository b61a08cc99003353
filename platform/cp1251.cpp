/*
 * Converts texts between the one-byte code page and UTF-16 or UTF-8, with upperHalf serving both
 * directions. Decoding indexes it directly; encoding goes through encode, which reports a missing
 * character as no value and leaves the "?" to its callers. fromUnicode and canEncode share one
 * walk over UTF-16, while fromUtf8 decodes for itself and takes two-byte characters from a table
 * built on first use.
 */
#include "platform/cp1251.h"

#include <array>
#include <optional>

namespace {

// Code points of the bytes 0x80..0xFF; 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

std::optional<char> encode(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    // Cyrillic А..я, the bulk of any Russian text, sit in one run.
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<char>(codePoint - 0x0410 + 0xC0);
    // The rest is searched for: the euro sign U+20AC stands at index 8 and becomes 0x88.
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// Gives sink one byte per character and returns whether every character had one. A miss does not
// end the walk, since fromUnicode needs the whole text.
template <typename Sink> bool forEachEncoded(QStringView text, Sink sink)
{
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        // A surrogate pair counts as one character and gives one "?", not two. A lone half has no
        // byte either and gives its own.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const std::optional<char> byte = encode(codePoint);
        all = all && byte.has_value();
        sink(byte.value_or('?'));
    }
    return all;
}

} // namespace

namespace Cp1251 {

QString toUnicode(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would index before the table.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : upperHalf[byte - 0x80]);
    }
    return text;
}

std::string fromUnicode(QStringView text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    forEachEncoded(text, [&bytes](char byte) { bytes.push_back(byte); });
    return bytes;
}

namespace {

// The byte of every character of two bytes in UTF-8 (U+0080..U+07FF, the Cyrillic letters
// among them), so that the bulk of a Russian text costs one look-up per letter.
const std::array<char, 0x800> &twoByteCharacters()
{
    // The language runs this initialisation once, even when several threads arrive together.
    static const std::array<char, 0x800> table = [] {
        std::array<char, 0x800> bytes{};
        for (char32_t codePoint = 0; codePoint < bytes.size(); ++codePoint)
            bytes[codePoint] = encode(codePoint).value_or('?');
        return bytes;
    }();
    return table;
}

} // namespace

void fromUtf8(std::string_view utf8, std::string &bytes)
{
    const std::array<char, 0x800> &twoBytes = twoByteCharacters();
    // No character takes fewer bytes in UTF-8 than here, so the text never outgrows utf8.
    bytes.resize(utf8.size());
    char *out = bytes.data();
    const auto *next = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = next + utf8.size();
    while (next != end) {
        const unsigned char lead = *next;
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++next;
            continue;
        }
        // Five bits of the lead and six of the next byte form the index: 0xD0 0x96 gives 0x10 << 6
        // | 0x16 = 0x416, the letter Ж, stored as 0xC6.
        if (lead >= 0xC0 && lead < 0xE0 && end - next >= 2) {
            *out++ = twoBytes[((lead & 0x1Fu) << 6) | (next[1] & 0x3Fu)];
            next += 2;
            continue;
        }
        // Zero stands for a stray continuation byte or a two-byte lead with nothing after it.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 0;
        // Only one byte is skipped, so a sequence cut off by the end gives a "?" for each byte
        // left of it.
        if (length == 0 || end - next < length) {
            *out++ = '?';
            ++next;
            continue;
        }
        // The mask keeps the lead's own bits, 0x0F for three bytes and 0x07 for four. E2 82 AC
        // grows from 0x2 through 0x82 to 0x20AC.
        char32_t codePoint = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            codePoint = (codePoint << 6) | (next[i] & 0x3F);
        next += length;
        *out++ = encode(codePoint).value_or('?');
    }
    // Cuts off the unused tail; the capacity stays for the caller's next text.
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string fromUtf8(std::string_view utf8)
{
    std::string bytes;
    fromUtf8(utf8, bytes);
    return bytes;
}

bool canEncode(QStringView text)
{
    // Drops the bytes and keeps the verdict: true exactly when fromUnicode would replace nothing,
    // so also for an empty text.
    return forEachEncoded(text, [](char) {});
}

} // namespace Cp1251
