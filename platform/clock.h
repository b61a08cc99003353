#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The two clocks of a timed attempt: a monotonic one that measures the time spent, which
// setting the computer's clock does not change, and the calendar time that dates the attempt.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since some fixed point; never goes back.
    virtual qint64 monotonicMilliseconds() const = 0;
    // The local date and time, with its offset from UTC.
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_timer.start(); }

    qint64 monotonicMilliseconds() const override { return m_timer.elapsed(); }
    QDateTime now() const override;

private:
    QElapsedTimer m_timer;
};
