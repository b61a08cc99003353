#pragma once

#include "platform/clock.h"

// A clock that moves only when the test moves it.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start) : m_start(std::move(start)) {}

    void advance(qint64 milliseconds) { m_elapsed += milliseconds; }
    // The calendar jumps, as when the computer's clock is set; the monotonic clock does not.
    void setCalendarOffset(qint64 milliseconds) { m_calendarOffset = milliseconds; }

    qint64 monotonicMilliseconds() const override { return m_elapsed; }
    QDateTime now() const override { return m_start.addMSecs(m_elapsed + m_calendarOffset); }

private:
    QDateTime m_start;
    qint64 m_elapsed = 1000;
    qint64 m_calendarOffset = 0;
};
