#pragma once

#include "model/vopros.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Clock;
struct LoadedTest;

using Ticks = std::array<bool, Vopros::PlaceCount>;

// What the pupil gave for one question.
struct AnswerRecord
{
    // The ticked places 1..5, of the options shown.
    Ticks ticked{};
    bool correct = false;
    // The time ran out first: wrong, whatever was ticked.
    bool timedOut = false;
    qint64 milliseconds = 0;

    bool operator==(const AnswerRecord &) const = default;
};

// One pupil's attempt at a test: the questions one at a time in the file's order, no way back,
// each answer kept as it was given, the time of each measured on the monotonic clock.
class Session
{
public:
    enum class State { NotStarted, Running, Finished, Interrupted };

    Session(const LoadedTest &test, const Clock &clock);

    void begin(const QString &pupil, const QString &className);

    State state() const { return m_state; }
    bool isOver() const { return m_state == State::Finished || m_state == State::Interrupted; }
    int questionCount() const;
    // 1..questionCount() while running.
    int currentNumber() const { return static_cast<int>(m_answers.size()) + 1; }
    const Vopros &currentQuestion() const;

    // The time left for the current question; empty without a limit.
    std::optional<qint64> remainingMilliseconds() const;
    bool isTimeUp() const;

    // Keeps the answer to the current question and moves to the next one; past the last, the
    // attempt is finished. Once the time is up the answer counts as timed out.
    void answer(const Ticks &ticked);
    // The pupil leaves before the end: the current question stays unanswered.
    void interrupt();

    const LoadedTest &test() const { return m_test; }
    QString pupil() const { return m_pupil; }
    QString className() const { return m_className; }
    // The answered questions 1..n in order.
    const std::vector<AnswerRecord> &answers() const { return m_answers; }
    int correctCount() const { return m_correctCount; }
    // "5" … "2", or an empty string when the test gives no mark.
    QString mark() const;
    QDateTime started() const { return m_started; }
    QDateTime ended() const { return m_ended; }
    // From the start to the end, or until now while running.
    qint64 elapsedMilliseconds() const;

private:
    qint64 spentOnCurrent() const;
    void end(State state);

    const LoadedTest &m_test;
    const Clock &m_clock;
    State m_state = State::NotStarted;
    QString m_pupil;
    QString m_className;
    std::vector<AnswerRecord> m_answers;
    int m_correctCount = 0;
    QDateTime m_started;
    QDateTime m_ended;
    qint64 m_startedAt = 0;
    qint64 m_questionStartedAt = 0;
    qint64 m_endedAt = 0;
};
