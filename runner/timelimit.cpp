#include "runner/timelimit.h"

#include "platform/cp1251.h"
#include "platform/numbers.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The value of a text that Numbers::isTimeText accepts, read without the C library's locale: a
// Russian locale would take the point for no decimal separator. A lone point reads as 0.
double minutesOf(std::string_view text)
{
    const auto takeDigits = [&text] {
        std::size_t count = 0;
        while (count < text.size() && text[count] >= '0' && text[count] <= '9')
            ++count;
        const std::string_view digits = text.substr(0, count);
        text.remove_prefix(count);
        return digits;
    };
    const auto takeSign = [&text] {
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            text.remove_prefix(1);
        return negative ? "-" : "";
    };
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const std::string sign = takeSign();
    // from_chars wants digits on both sides of the point and before an exponent; the time
    // syntax does not.
    std::string number = "0" + std::string(takeDigits()) + ".";
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        number += takeDigits();
    }
    number += "0";
    bool negativeExponent = false;
    if (!text.empty()) {
        text.remove_prefix(1);
        const std::string exponentSign = takeSign();
        negativeExponent = !exponentSign.empty();
        number += "e" + exponentSign + std::string(takeDigits());
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        value = negativeExponent ? 0 : std::numeric_limits<double>::infinity();
    return sign.empty() ? value : -value;
}

// Far beyond any lesson; larger times are held at it, so that no sum overflows.
constexpr qint64 longestLimit = qint64{1000} * 24 * 60 * 60 * 1000;

} // namespace

TimeLimit timeLimitFromText(std::string_view text)
{
    if (text.empty())
        return {std::nullopt, u"Время на вопрос не ограничено."_s};
    const QString shown = Cp1251::toUnicode(text);
    if (!Numbers::isTimeText(text))
        return {
            std::nullopt,
            u"Время на вопрос в тесте («%1») не число минут, поэтому время не ограничено."_s.arg(
                shown)};
    const double minutes = minutesOf(text);
    const double milliseconds = std::round(minutes * 60'000);
    if (!(milliseconds >= 1))
        return {
            std::nullopt,
            u"Время на вопрос в тесте («%1») не больше нуля, поэтому время не ограничено."_s.arg(
                shown)};
    const qint64 limit =
        milliseconds >= double(longestLimit) ? longestLimit : static_cast<qint64>(milliseconds);
    return {limit, u"На каждый вопрос даётся %1."_s.arg(durationText(limit))};
}

namespace {

// A second begun counts whole, so that a countdown shows 0:00 only when the time is up.
qint64 wholeSeconds(qint64 milliseconds)
{
    return milliseconds <= 0 ? 0 : (milliseconds + 999) / 1000;
}

} // namespace

QString durationText(qint64 milliseconds)
{
    const qint64 seconds = wholeSeconds(milliseconds);
    QStringList parts;
    if (seconds >= 3600)
        parts << u"%1 ч"_s.arg(seconds / 3600);
    if (seconds % 3600 >= 60)
        parts << u"%1 мин"_s.arg(seconds % 3600 / 60);
    if (seconds % 60 != 0 || parts.isEmpty())
        parts << u"%1 с"_s.arg(seconds % 60);
    return parts.join(u' ');
}

QString countdownText(qint64 milliseconds)
{
    const qint64 seconds = wholeSeconds(milliseconds);
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        u"%1:%2"_s
            .arg(hours > 0 ? (seconds / 60) % 60 : seconds / 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
            .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? u"%1:%2"_s.arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}
