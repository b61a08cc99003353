/*
 * Runs the results command inside the test process against folders of attempt files and checks the
 * table, the messages and the exit code. Attempts come from real sessions driven by a manual
 * clock, so start times and durations are exact; the command reads them back, and parsedCsv turns
 * its output into rows to compare. The tests share one temporary folder and keep to subfolders of
 * it, of which "empty" serves two tests and must stay empty.
 */
#include "app/kvz/kvzcommands.h"
#include "filebytes.h"
#include "manualclock.h"
#include "platform/filewriting.h"
#include "runner/attemptfile.h"
#include "runner/loadedtest.h"
#include "runner/session.h"
#include "testbuilders.h"

#include <QBuffer>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// The table read back as a spreadsheet reads it: quoted fields may hold ";", doubled quotes and
// line breaks.
QList<QStringList> parsedCsv(const QString &text)
{
    // Walks the text once, with the quoted flag deciding what a character means. A row is added
    // only at its closing \r\n, so a table whose last line lacks one comes back a row short.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Looks one character ahead and gives a null character at the end, which matches neither a
    // quote nor a line feed.
    const auto next = [&text](qsizetype at) {
        return at + 1 < text.size() ? text.at(at + 1) : QChar();
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (quoted) {
            // A doubled quote stands for one: "a""b" is read as a"b. The second is skipped, or it
            // would end the field.
            if (c == u'"' && next(at) == u'"') {
                field += u'"';
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row << field;
            field.clear();
        } else if (c == u'\r' && next(at) == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++at;
        } else {
            // A lone \r or \n outside quotes is kept as text, so a wrong line end shows up in the
            // comparison.
            field += c;
        }
    }
    return rows;
}

// How one attempt goes. The start is in milliseconds after 10:00, and the correct answers are the
// first ones: with 1, question 1 is right and questions 2 and 3 are wrong. A pupil who does not
// finish answers nothing.
struct Pupil
{
    QString name;
    QString className;
    qint64 startedAfter = 0;
    int correctAnswers = 0;
    bool finishes = true;
};

} // namespace

class TestKvzResults : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the attempt as kvizory-run writes it.
    bool writePupilsAttempt(const QString &folder, const Pupil &pupil, const LoadedTest &test)
    {
        // The clock starts at 10:00 with a fixed offset of three hours from UTC, so the zone set
        // on the machine plays no part in making the attempt.
        ManualClock clock(QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone(3 * 3600)));
        // Must come before the session begins, which is when the start is taken: 3,600,000 ms
        // gives 11:00 in the table.
        clock.advance(pupil.startedAfter);
        Session session(test, clock);
        session.begin(pupil.name, pupil.className);
        // Three questions are answered, so the tests passed in need three. At 30 seconds each that
        // is 90 seconds, shown as 1,5 minutes; without answers the clock stands still and the
        // table shows 0,0.
        for (int question = 1; question <= 3 && pupil.finishes; ++question) {
            clock.advance(30'000);
            session.answer({question <= pupil.correctAnswers});
        }
        // Called for finished sessions as well, which still count as finished in the table. The
        // others are written as they stand, without answers.
        session.interrupt();
        PosixFileWriting files;
        return writeAttempt(folder, session, files).result.ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void results_tableOfEveryAttemptNewestFirst_damagedOnesNamedAndLeftOut()
    {
        const QString folder = m_dir.filePath(u"results"_s);
        QVERIFY(QDir().mkpath(folder));
        // With the criteria 3, 2, 1 the pupils below get 5 for three right answers, 3 for one and
        // 2 for none. The title holds a semicolon and quotes, so its field has to be quoted.
        const LoadedTest fractions =
            loadedTestOf(testOf(u"Дроби; \"часть 1\""_s,
                                {question(u"?"_s, {u"да#"_s, u"нет"_s}, "1"),
                                 question(u"?"_s, {u"да#"_s, u"нет"_s}, "1"),
                                 question(u"?"_s, {u"да#"_s, u"нет"_s}, "1")},
                                {"3", "2", "1", {}}));
        // No criteria are given, so the grade column of this test stays empty.
        const LoadedTest ungraded = loadedTestOf(testOf(
            u"Без оценки"_s, {question(u"?"_s, {u"да#"_s}, "1"), question(u"?"_s, {u"да#"_s}, "1"),
                              question(u"?"_s, {u"да#"_s}, "1")}));
        // The attempts are written in the order 10:01, 10:00, 11:00, 10:02, so newest first cannot
        // come from the order of writing.
        QVERIFY(writePupilsAttempt(folder, {u"Иванов; Пётр"_s, u"5А"_s, 60'000, 3}, fractions));
        QVERIFY(writePupilsAttempt(folder, {u"Петрова \"Аня\""_s, u"5А"_s, 0, 1}, fractions));
        QVERIFY(
            writePupilsAttempt(folder, {u"Сидоров\nВася"_s, u"=1+1"_s, 3'600'000, 0, false}, fractions));
        QVERIFY(writePupilsAttempt(folder, {u"Козлов"_s, u"6Б"_s, 120'000, 2}, ungraded));
        // One file breaks off in the middle and one is whole JSON of another kind. Both are named
        // and make the run Faulty, though the table is still written; the .txt file is passed over
        // in silence.
        QVERIFY(writeFile(folder + u"/cut.json"_s, "{\"format\": \"kvizory-attempt\", \"star"));
        QVERIFY(writeFile(folder + u"/other.json"_s, "{\"title\": \"Fractions\"}"));
        QVERIFY(writeFile(folder + u"/notes.txt"_s, "no attempt, and no .json"));

        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        QCOMPARE(Kvz::run({u"results"_s, folder}, out, err), int(Kvz::Faulty));

        QCOMPARE(QString::fromUtf8(err.data()),
                 u"kvizory-kvz: %1/cut.json: no attempt file, left out\n"
                 u"kvizory-kvz: %1/other.json: no attempt file, left out\n"_s.arg(folder));
        QVERIFY(out.data().startsWith("\xEF\xBB\xBF"));
        // The three bytes of the UTF-8 mark are taken off before the table is parsed.
        const QList<QStringList> rows = parsedCsv(QString::fromUtf8(out.data().mid(3)));
        // The class =1+1 is expected with an apostrophe in front, which makes a spreadsheet show
        // it as text and not work it out as a formula. Minutes have a decimal comma.
        const QList<QStringList> expected{
            {u"Дата"_s, u"Время"_s, u"Класс"_s, u"Ученик"_s, u"Тест"_s, u"Верно"_s, u"Из"_s,
             u"Оценка"_s, u"Минут"_s, u"Закончен"_s},
            {u"18.12.2026"_s, u"11:00"_s, u"'=1+1"_s, u"Сидоров\nВася"_s, u"Дроби; \"часть 1\""_s,
             u"0"_s, u"3"_s, u"2"_s, u"0,0"_s, u"нет"_s},
            {u"18.12.2026"_s, u"10:02"_s, u"6Б"_s, u"Козлов"_s, u"Без оценки"_s, u"2"_s, u"3"_s,
             QString(), u"1,5"_s, u"да"_s},
            {u"18.12.2026"_s, u"10:01"_s, u"5А"_s, u"Иванов; Пётр"_s, u"Дроби; \"часть 1\""_s,
             u"3"_s, u"3"_s, u"5"_s, u"1,5"_s, u"да"_s},
            {u"18.12.2026"_s, u"10:00"_s, u"5А"_s, u"Петрова \"Аня\""_s, u"Дроби; \"часть 1\""_s,
             u"1"_s, u"3"_s, u"3"_s, u"1,5"_s, u"да"_s},
        };
        QCOMPARE(rows, expected);
        // Only the fields that need them are quoted.
        QVERIFY(out.data().contains("\r\n18.12.2026;10:02;6Б;Козлов;Без оценки;2;3;;1,5;да\r\n"));

        // Into a file, and without a damaged attempt the table is all there is to say.
        QVERIFY(QFile::remove(folder + u"/cut.json"_s));
        QVERIFY(QFile::remove(folder + u"/other.json"_s));
        const QString csv = m_dir.filePath(u"итоги.csv"_s);
        QBuffer quietErr;
        quietErr.open(QIODevice::WriteOnly);
        // The same out buffer is passed again. Had this run written its table there too, out would
        // hold it twice and the last comparison would fail.
        QCOMPARE(Kvz::run({u"results"_s, folder, csv}, out, quietErr), int(Kvz::Done));
        QCOMPARE(quietErr.data(), QByteArray());
        QCOMPARE(readFile(csv), out.data());
    }

    void results_ofAnEmptyFolderIsTheHeaderAlone()
    {
        const QString folder = m_dir.filePath(u"empty"_s);
        QVERIFY(QDir().mkpath(folder));
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        QCOMPARE(Kvz::run({u"results"_s, folder}, out, err), int(Kvz::Done));
        QCOMPARE(out.data(),
                 "\xEF\xBB\xBF" +
                     u"Дата;Время;Класс;Ученик;Тест;Верно;Из;Оценка;Минут;Закончен\r\n"_s.toUtf8());
    }

    void results_thatCannotBeDone_sayWhy_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("outFile");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("no such folder") << u"нет"_s << QString() << int(Kvz::BadUsage)
                                        << u"kvizory-kvz: %1/нет: no such folder\n"_s;
        // A plain file has the name of the folder in this path, so nothing can be created below
        // it. The message is given up to the colon, as the system's own reason follows.
        QTest::newRow("a table where no file can be")
            << u"empty"_s << u"файл/итоги.csv"_s << int(Kvz::Faulty)
            << u"kvizory-kvz: %1/файл/итоги.csv: "_s;
    }

    void results_thatCannotBeDone_sayWhy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, outFile);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        // Runs for each row and may find both already there, which does no harm.
        QVERIFY(QDir().mkpath(m_dir.filePath(u"empty"_s)));
        QVERIFY(writeFile(m_dir.filePath(u"файл"_s), "a plain file"));
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        QStringList arguments{u"results"_s, m_dir.filePath(folder)};
        // An empty name means that the argument is left out, not that an empty one is passed.
        if (!outFile.isEmpty())
            arguments << m_dir.filePath(outFile);
        QCOMPARE(Kvz::run(arguments, out, err), exitCode);
        QVERIFY2(QString::fromUtf8(err.data()).startsWith(message.arg(m_dir.path())),
                 err.data().constData());
    }
};

QTEST_GUILESS_MAIN(TestKvzResults)
#include "tst_kvzresults.moc"
