/*
 * Checks, row by row, how the time field of a test file becomes a limit for a question and how the
 * milliseconds left become a clock face. Qt Test calls the function ending in _data first and then
 * its namesake once for every row, so a new case needs a new row and nothing more. The columns
 * fetched must keep the names and types declared there.
 */
#include "runner/timelimit.h"
#include "testbuilders.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestTimeLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In the milliseconds column -1 stands for "no limit"; the test function turns it into an
    // empty optional before comparing.
    void timeText_givesLimitOrSaysThereIsNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("notice");

        const QString none = u"Время на вопрос не ограничено."_s;
        // The notice quotes the text as it stood in the file, not the number made of it, so
        // "1e-9999" comes back unchanged.
        const auto notPositive = [](const QString &text) {
            return u"Время на вопрос в тесте («%1») не больше нуля, поэтому время не ограничено."_s
                .arg(text);
        };
        QTest::newRow("nominal: no time in the file") << QString() << qint64(-1) << none;
        QTest::newRow("nominal: whole minutes")
            << u"2"_s << qint64(120'000) << u"На каждый вопрос даётся 2 мин."_s;
        QTest::newRow("nominal: half a minute with a point")
            << u"0.5"_s << qint64(30'000) << u"На каждый вопрос даётся 30 с."_s;
        QTest::newRow("nominal: minutes and a fraction")
            << u"1.25"_s << qint64(75'000) << u"На каждый вопрос даётся 1 мин 15 с."_s;
        QTest::newRow("form: point without digits before")
            << u".5"_s << qint64(30'000) << u"На каждый вопрос даётся 30 с."_s;
        QTest::newRow("form: point without digits after")
            << u"3."_s << qint64(180'000) << u"На каждый вопрос даётся 3 мин."_s;
        QTest::newRow("form: leading blanks and a plus")
            << u"  +1"_s << qint64(60'000) << u"На каждый вопрос даётся 1 мин."_s;
        QTest::newRow("form: exponent")
            << u"1e1"_s << qint64(600'000) << u"На каждый вопрос даётся 10 мин."_s;
        QTest::newRow("form: negative exponent with a capital E")
            << u"5E-1"_s << qint64(30'000) << u"На каждый вопрос даётся 30 с."_s;
        QTest::newRow("form: hours")
            << u"90"_s << qint64(5'400'000) << u"На каждый вопрос даётся 1 ч 30 мин."_s;
        // 0.001 of a minute is 60 ms. The limit stays at 60, while the notice rounds up to 1 s and
        // so doesn't announce zero seconds.
        QTest::newRow("edge: a fraction of a second counts as a whole one")
            << u"0.001"_s << qint64(60) << u"На каждый вопрос даётся 1 с."_s;
        QTest::newRow("edge: zero") << u"0"_s << qint64(-1) << notPositive(u"0"_s);
        QTest::newRow("edge: negative") << u"-1"_s << qint64(-1) << notPositive(u"-1"_s);
        QTest::newRow("edge: negative fraction")
            << u"-0.5"_s << qint64(-1) << notPositive(u"-0.5"_s);
        // A point with no digits reads as zero, so it gets the "not above zero" notice and not the
        // "not a number" one.
        QTest::newRow("edge: a lone point") << u"."_s << qint64(-1) << notPositive(u"."_s);
        QTest::newRow("edge: an exponent without digits before it")
            << u".e3"_s << qint64(-1) << notPositive(u".e3"_s);
        QTest::newRow("edge: too small to be a millisecond")
            << u"1e-9999"_s << qint64(-1) << notPositive(u"1e-9999"_s);
        // The product is 86'400'000'000, too big for 32 bits. Starting it with a qint64 makes the
        // whole multiplication 64-bit.
        QTest::newRow("edge: far beyond any lesson is held at a thousand days")
            << u"1e9999"_s << qint64(1000) * 24 * 60 * 60 * 1000
            << u"На каждый вопрос даётся 24000 ч."_s;
        QTest::newRow("robustness: a comma, which the editor refuses")
            << u"0,5"_s << qint64(-1)
            << u"Время на вопрос в тесте («0,5») не число минут, поэтому время не ограничено."_s;
        QTest::newRow("robustness: letters")
            << u"пять"_s << qint64(-1)
            << u"Время на вопрос в тесте («пять») не число минут, поэтому время не ограничено."_s;
    }

    void timeText_givesLimitOrSaysThereIsNone()
    {
        QFETCH(QString, text);
        QFETCH(qint64, milliseconds);
        QFETCH(QString, notice);

        // The limit is read from the bytes of the file, so the row's text goes through the
        // Windows-1251 encoding first.
        const TimeLimit limit = timeLimitFromText(toCp1251(text));
        QCOMPARE(limit.milliseconds,
                 milliseconds < 0 ? std::nullopt : std::optional<qint64>(milliseconds));
        QCOMPARE(limit.notice, notice);
    }

    void countdown_showsMinutesAndSecondsRoundedUp_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("countdown");

        // Rounding up keeps 0:00 for the moment the time is up: 1 ms still shows 0:01, and 60'001
        // ms shows 1:01. Time already overrun shows 0:00, not a negative figure. From an hour on
        // the minutes get two digits: 3'725 s is 1:02:05.
        QTest::newRow("time up") << qint64(0) << u"0:00"_s;
        QTest::newRow("past the time") << qint64(-500) << u"0:00"_s;
        QTest::newRow("the last millisecond") << qint64(1) << u"0:01"_s;
        QTest::newRow("a whole second") << qint64(1000) << u"0:01"_s;
        QTest::newRow("just over a minute") << qint64(60'001) << u"1:01"_s;
        QTest::newRow("ten minutes") << qint64(600'000) << u"10:00"_s;
        QTest::newRow("past the hour") << qint64(3'725'000) << u"1:02:05"_s;
    }

    void countdown_showsMinutesAndSecondsRoundedUp()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, countdown);
        QCOMPARE(countdownText(milliseconds), countdown);
    }
};

// Builds no application object: the functions under test take a value and return one, without
// events or widgets.
QTEST_APPLESS_MAIN(TestTimeLimit)
#include "tst_timelimit.moc"
