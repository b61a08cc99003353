#pragma once

#include <QString>

#include <optional>
#include <string_view>

// The time a pupil has for each question, as the test's time text gives it.
struct TimeLimit
{
    // Empty: no limit.
    std::optional<qint64> milliseconds;
    // What the start screen says about it, before the test starts.
    QString notice;

    bool isLimited() const { return milliseconds.has_value(); }
};

// The minutes of the test's time text (code page 1251), with a point before a fraction: "0.5" is
// 30 seconds. An empty text is no limit; so is any text that is no positive number of minutes
// ("0", "-1", "."), and the notice then says so, naming the text.
TimeLimit timeLimitFromText(std::string_view text);

// "1 мин 30 с", as the start and result screens say a time.
QString durationText(qint64 milliseconds);
// Minutes and seconds, "1:05", as a countdown shows them; hours come first past the hour.
QString countdownText(qint64 milliseconds);
