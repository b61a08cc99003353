/*
 * Checks the course of an attempt in Session: from NotStarted through Running to Finished or
 * Interrupted, with the judging and timing of answers on the way. A test begins a session, moves a
 * ManualClock by the time the pupil is to spend, and answers; each answer closes one question and
 * opens the next. Correctness needs the exact set of ticks within the time limit, and the mark
 * follows from the number of correct answers. Elapsed time is kept apart from the calendar, so
 * setting the computer's clock changes neither the limit nor the end.
 */
#include "manualclock.h"
#include "runner/loadedtest.h"
#include "runner/session.h"
#include "testbuilders.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// "10100": places 1 and 3 ticked.
Ticks ticksOf(const QString &pattern)
{
    // Places the pattern does not reach stay unticked, and characters beyond the last place are
    // ignored, so "1" and "10000" mean the same.
    Ticks ticks{};
    for (qsizetype at = 0; at < pattern.size() && at < qsizetype(ticks.size()); ++at)
        ticks.at(std::size_t(at)) = pattern.at(at) == u'1';
    return ticks;
}

// A fixed offset keeps the expected times independent of the machine's zone.
const QDateTime lessonStart(QDate(2026, 12, 18), QTime(9, 0), QTimeZone(3 * 3600));

// A test of three questions as the file holds them: marked options end with "#".
TestModel threeQuestions(std::string time = {})
{
    // Ticking only the first option in each question gives right, wrong, right, because the second
    // needs options 1 and 3. Several tests below rely on these 2 correct answers. An empty time
    // means no limit.
    return testOf(u"Дроби"_s,
                  {question(u"1/2 + 1/4?"_s, {u"3/4#"_s, u"2/6"_s}, "1"),
                   question(u"Больше 1/2?"_s, {u"2/3#"_s, u"1/3"_s, u"3/4#"_s}, "101"),
                   question(u"Меньше 1/2?"_s, {u"1/3#"_s, u"5/6"_s}, "1")},
                  {"3", "2", "1", std::move(time)});
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answer_isCorrectOnlyForTheExactSetOfCorrectOptions_data()
    {
        // Both "marks" and "ticks" are read by place: in "01" the second option is the correct or
        // the ticked one.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<bool>("correct");

        const QStringList two{u"да#"_s, u"нет"_s};
        QTest::newRow("nominal: the one correct option ticked") << two << u"1"_s << u"1"_s << true;
        QTest::newRow("wrong: the other option ticked") << two << u"1"_s << u"01"_s << false;
        QTest::newRow("wrong: both ticked, one more than correct")
            << two << u"1"_s << u"11"_s << false;
        QTest::newRow("wrong: an unticked question") << two << u"1"_s << u"00000"_s << false;
        const QStringList three{u"2#"_s, u"3#"_s, u"4"_s};
        QTest::newRow("wrong: one of two correct ticked") << three << u"11"_s << u"1"_s << false;
        QTest::newRow("nominal: both correct ticked") << three << u"11"_s << u"11"_s << true;
        const QStringList five{u"а#"_s, u"б#"_s, u"в#"_s, u"г#"_s, u"д#"_s};
        QTest::newRow("all correct: every option ticked")
            << five << u"11111"_s << u"11111"_s << true;
        QTest::newRow("all correct: one left unticked")
            << five << u"11111"_s << u"11110"_s << false;
        // Place 5 has no option in a question of two, so "10001" is judged like "1".
        QTest::newRow("robustness: a tick on a place without an option is no tick")
            << two << u"1"_s << u"10001"_s << true;
        // Without its mark the first option has no text and is not shown. The marks "11" name
        // places 1 and 2, but only place 2 can be ticked, so "01" is the full answer.
        QTest::newRow("mark: a correct option that is a lone mark is not shown, so not needed")
            << QStringList{u"#"_s, u"да#"_s, u"нет"_s} << u"11"_s << u"01"_s << true;
        // "C# " ends with a blank, not with the mark, so it is an ordinary option.
        QTest::newRow("mark: an unmarked \"C# \" is a wrong option")
            << QStringList{u"C# "_s, u"C##"_s} << u"01"_s << u"01"_s << true;
        QTest::newRow("mark: ticking the unmarked \"C# \" is wrong")
            << QStringList{u"C# "_s, u"C##"_s} << u"01"_s << u"11"_s << false;
    }

    void answer_isCorrectOnlyForTheExactSetOfCorrectOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, marks);
        QFETCH(QString, ticks);
        QFETCH(bool, correct);

        // With the three thresholds at 1, a single correct answer earns 5 and none earns 2, so the
        // mark mirrors the judgement. One question also means that one answer finishes the
        // session.
        const LoadedTest test = loadedTestOf(
            testOf(u"Т"_s, {question(u"?"_s, options, marks.toStdString())}, {"1", "1", "1", {}}));
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, u"5А"_s);
        session.answer(ticksOf(ticks));

        QCOMPARE(session.state(), Session::State::Finished);
        QCOMPARE(session.answers().front().correct, correct);
        QCOMPARE(session.correctCount(), correct ? 1 : 0);
        QCOMPARE(session.mark(), correct ? u"5"_s : u"2"_s);
    }

    void questions_comeInOrderAndEachAnswerIsKept()
    {
        const LoadedTest test = loadedTestOf(threeQuestions());
        ManualClock clock(lessonStart);
        Session session(test, clock);
        QCOMPARE(session.state(), Session::State::NotStarted);
        session.begin(u"Петрова Аня"_s, u"6Б"_s);

        QCOMPARE(session.currentNumber(), 1);
        QCOMPARE(session.currentQuestion().QuestionText, toCp1251(u"1/2 + 1/4?"));
        // No value means no limit, which differs from 0, the answer when the time is up.
        QCOMPARE(session.remainingMilliseconds(), std::nullopt);
        clock.advance(12'000);
        session.answer(ticksOf(u"1"_s));
        QCOMPARE(session.currentNumber(), 2);
        QCOMPARE(session.currentQuestion().QuestionText, toCp1251(u"Больше 1/2?"));
        // Without a time limit a question waits however long the pupil thinks.
        clock.advance(25 * 60'000);
        QVERIFY(!session.isTimeUp());
        session.answer(ticksOf(u"1"_s));
        QCOMPARE(session.state(), Session::State::Running);
        clock.advance(3'500);
        session.answer(ticksOf(u"1"_s));

        QCOMPARE(session.state(), Session::State::Finished);
        // The fields are the ticks, whether they were correct, whether the time ran out, and the
        // milliseconds spent on that question alone. The second answer is wrong for its ticks, not
        // for its 25 minutes.
        const std::vector<AnswerRecord> expected{
            {ticksOf(u"1"_s), true, false, 12'000},
            {ticksOf(u"1"_s), false, false, 25 * 60'000},
            {ticksOf(u"1"_s), true, false, 3'500},
        };
        QVERIFY(session.answers() == expected);
        QCOMPARE(session.correctCount(), 2);
        QCOMPARE(session.mark(), u"4"_s);
        // The whole is the sum of the three questions: 12 000 + 1 500 000 + 3 500 = 1 515 500
        // milliseconds.
        QCOMPARE(session.elapsedMilliseconds(), 12'000 + 25 * 60'000 + 3'500);
        QCOMPARE(session.started(), lessonStart.addMSecs(1000));
        QCOMPARE(session.ended(), session.started().addMSecs(session.elapsedMilliseconds()));
        QCOMPARE(session.pupil(), u"Петрова Аня"_s);
        QCOMPARE(session.className(), u"6Б"_s);

        // Once finished, nothing more is taken.
        session.answer(ticksOf(u"1"_s));
        QCOMPARE(session.answers().size(), std::size_t(3));
    }

    void timeUp_countsTheAnswerWrongWhateverIsTicked_data()
    {
        // The time is text in minutes: "0.5" gives 30 000 milliseconds and "2" gives 120 000, of
        // which 119 000 spent leave 1 000. A remaining time of -1 is this table's sign for no
        // limit.
        QTest::addColumn<QString>("time");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<qint64>("remaining");

        QTest::newRow("answered with a millisecond left")
            << u"0.5"_s << qint64(29'999) << false << qint64(1);
        // The limit itself already counts as up: 30 000 of 30 000 leaves 0. Later on the remaining
        // time stays at 0 and does not turn negative.
        QTest::newRow("the time just up") << u"0.5"_s << qint64(30'000) << true << qint64(0);
        QTest::newRow("long past the time") << u"0.5"_s << qint64(95'000) << true << qint64(0);
        QTest::newRow("whole minutes") << u"2"_s << qint64(119'000) << false << qint64(1'000);
        QTest::newRow("a time of zero is no limit")
            << u"0"_s << qint64(3'600'000) << false << qint64(-1);
        QTest::newRow("a negative time is no limit")
            << u"-1"_s << qint64(3'600'000) << false << qint64(-1);
        QTest::newRow("a lone point is no limit")
            << u"."_s << qint64(3'600'000) << false << qint64(-1);
    }

    void timeUp_countsTheAnswerWrongWhateverIsTicked()
    {
        QFETCH(QString, time);
        QFETCH(qint64, spent);
        QFETCH(bool, timedOut);
        QFETCH(qint64, remaining);

        const LoadedTest test = loadedTestOf(threeQuestions(time.toStdString()));
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, {});
        clock.advance(spent);
        // Translates the table's -1 into the empty optional that the session returns without a
        // limit.
        QCOMPARE(session.remainingMilliseconds(),
                 remaining < 0 ? std::nullopt : std::optional<qint64>(remaining));
        QCOMPARE(session.isTimeUp(), timedOut);
        session.answer(ticksOf(u"1"_s));

        const AnswerRecord &first = session.answers().front();
        // The first option is the right answer, so being late is the only thing that can make it
        // wrong. The ticks and the full time spent, even 95 000, are recorded all the same.
        QCOMPARE(first.timedOut, timedOut);
        QCOMPARE(first.correct, !timedOut);
        QCOMPARE(first.ticked, ticksOf(u"1"_s));
        QCOMPARE(first.milliseconds, spent);
        // The next question has its whole time again.
        if (test.timeLimit.isLimited())
            QCOMPARE(session.remainingMilliseconds(), test.timeLimit.milliseconds);
    }

    void interrupt_keepsTheAnswersGivenAndEndsTheAttempt()
    {
        const LoadedTest test = loadedTestOf(threeQuestions("1"));
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, u"5А"_s);
        clock.advance(10'000);
        session.answer(ticksOf(u"1"_s));
        clock.advance(4'000);
        // The 4 seconds on the open second question count towards the elapsed 14 000, but that
        // question gets no answer record.
        session.interrupt();

        QCOMPARE(session.state(), Session::State::Interrupted);
        QVERIFY(session.isOver());
        QCOMPARE(session.answers().size(), std::size_t(1));
        QCOMPARE(session.correctCount(), 1);
        // One correct answer reaches the threshold of 1, so the mark is given although two
        // questions were not answered.
        QCOMPARE(session.mark(), u"3"_s);
        QCOMPARE(session.elapsedMilliseconds(), 14'000);
        QCOMPARE(session.remainingMilliseconds(), std::nullopt);

        // Time passing after the end must change nothing: the later answer is dropped and the
        // elapsed time stays frozen.
        clock.advance(60'000);
        session.answer(ticksOf(u"1"_s));
        QCOMPARE(session.answers().size(), std::size_t(1));
        QCOMPARE(session.elapsedMilliseconds(), 14'000);
    }

    void settingTheComputersClock_changesNoTime()
    {
        const LoadedTest test = loadedTestOf(threeQuestions("0.5"));
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, {});
        clock.advance(10'000);
        // Sets the calendar back an hour in the middle of a question. The remaining time is still
        // 30 000 - 10 000 = 20 000, as it rests on the time elapsed and not on the calendar.
        clock.setCalendarOffset(-3'600'000);
        QCOMPARE(session.remainingMilliseconds(), std::optional<qint64>(20'000));
        session.answer(ticksOf(u"1"_s));
        session.answer(ticksOf(u"1"_s));
        session.answer(ticksOf(u"1"_s));

        QCOMPARE(session.started(), lessonStart.addMSecs(1000));
        // The end is the start plus the elapsed time, 1 000 + 10 000 milliseconds after
        // lessonStart. Read from the changed calendar, it would lie before the start.
        QCOMPARE(session.ended(), lessonStart.addMSecs(11'000));
        QVERIFY(!session.answers().front().timedOut);
    }

    void testWithoutThresholds_givesNoMark()
    {
        TestModel model = threeQuestions();
        // This clears the time limit along with the thresholds, as both are part of the criteria.
        model.criteria = {};
        const LoadedTest test = loadedTestOf(std::move(model));
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, {});
        for (int i = 0; i < 3; ++i)
            session.answer(ticksOf(u"1"_s));
        // Correct answers are still counted without thresholds; only the mark stays empty, and the
        // grading scheme holds the reason.
        QCOMPARE(session.correctCount(), 2);
        QCOMPARE(session.mark(), QString());
        QCOMPARE(test.grading.whyNoMark,
                 u"В тесте нет критериев оценки, поэтому оценка не ставится."_s);
    }
};

// No application object is created, so nothing in these tests may depend on one.
QTEST_APPLESS_MAIN(TestSession)
#include "tst_session.moc"
