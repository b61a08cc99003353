/*
 * Runs one attempt as a small state machine: begin() starts it, each answer() grades and stores a
 * record, and the last answer or interrupt() ends it. The number of stored answers doubles as the
 * position in the test, so storing a record is what moves to the next question. Durations come
 * from the monotonic clock, and the wall clock is read once, at the start.
 */
#include "runner/session.h"

#include "platform/clock.h"
#include "runner/loadedtest.h"
#include "runner/shownquestion.h"

#include <QtGlobal>

// Both are kept by reference and must outlive the session.
Session::Session(const LoadedTest &test, const Clock &clock) : m_test(test), m_clock(clock) {}

void Session::begin(const QString &pupil, const QString &className)
{
    Q_ASSERT(m_state == State::NotStarted);
    m_pupil = pupil;
    m_className = className;
    m_state = State::Running;
    m_started = m_clock.now();
    m_startedAt = m_clock.monotonicMilliseconds();
    m_questionStartedAt = m_startedAt;
    m_answers.reserve(static_cast<std::size_t>(questionCount()));
}

int Session::questionCount() const
{
    return m_test.questionCount();
}

const Vopros &Session::currentQuestion() const
{
    // The number serves as the index unchanged, so question 1 is at index 1.
    return m_test.model.Questions.at(static_cast<std::size_t>(currentNumber()));
}

qint64 Session::spentOnCurrent() const
{
    return m_clock.monotonicMilliseconds() - m_questionStartedAt;
}

std::optional<qint64> Session::remainingMilliseconds() const
{
    if (!m_test.timeLimit.isLimited() || m_state != State::Running)
        return std::nullopt;
    // Held at 0, which isTimeUp() compares with: 30200 ms spent of 30000 leave 0, not -200.
    return qMax<qint64>(0, *m_test.timeLimit.milliseconds - spentOnCurrent());
}

bool Session::isTimeUp() const
{
    const auto remaining = remainingMilliseconds();
    return remaining && *remaining == 0;
}

void Session::answer(const Ticks &ticked)
{
    if (m_state != State::Running)
        return;
    const Ticks correct = correctPlaces(currentQuestion());
    const Ticks shown = shownPlaces(currentQuestion());
    AnswerRecord record;
    // A place without a visible option cannot have been ticked.
    for (std::size_t place = 0; place < ticked.size(); ++place)
        record.ticked.at(place) = shown.at(place) && ticked.at(place);
    // Must come before m_questionStartedAt is moved on, or the time spent would be measured from
    // the wrong moment.
    record.timedOut = isTimeUp();
    // The ticks must match exactly: with 1 and 3 correct, ticking only 1 is wrong, and so is
    // ticking 1, 3 and 4.
    record.correct = !record.timedOut && record.ticked == correct;
    // One reading ends this question and starts the next, so no time falls between them.
    const qint64 now = m_clock.monotonicMilliseconds();
    record.milliseconds = now - m_questionStartedAt;
    m_questionStartedAt = now;
    m_correctCount += record.correct ? 1 : 0;
    m_answers.push_back(record);
    if (static_cast<int>(m_answers.size()) == questionCount())
        end(State::Finished);
}

void Session::interrupt()
{
    if (m_state == State::Running)
        end(State::Interrupted);
}

void Session::end(State state)
{
    m_state = state;
    m_endedAt = m_clock.monotonicMilliseconds();
    // Dated by the monotonic clock too, so that setting the computer's clock during the test
    // neither stretches nor reverses it.
    m_ended = m_started.addMSecs(m_endedAt - m_startedAt);
}

QString Session::mark() const
{
    return markFor(m_test.grading, m_correctCount);
}

qint64 Session::elapsedMilliseconds() const
{
    if (m_state == State::NotStarted)
        return 0;
    return (isOver() ? m_endedAt : m_clock.monotonicMilliseconds()) - m_startedAt;
}
