/*
 * Checks how a quiz attempt becomes a JSON file and is read back as a summary, and how the folder
 * for such files is chosen and probed. The writing tests drive a Session by hand: begin it,
 * advance a ManualClock, answer or interrupt, then pass it to attemptJson, attemptFileName or
 * writeAttempt. Since the tests move the clock themselves, times, file names and seconds can be
 * compared exactly. Real temporary folders take the files, and FaultyFileWriting replaces the
 * POSIX writer where a failure is wanted.
 */
#include "faultyfilewriting.h"
#include "filebytes.h"
#include "manualclock.h"
#include "runner/attemptfile.h"
#include "runner/attemptsummary.h"
#include "runner/loadedtest.h"
#include "runner/resultsfolder.h"
#include "runner/session.h"
#include "testbuilders.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// The fixed offset of 3 hours gives "+03:00" in the expected JSON whatever zone the machine is set
// to. Sessions begun on this clock are expected to start one second later, hence 09:00:01 in the
// times and 09-00-01 in the file names.
const QDateTime lessonStart(QDate(2026, 12, 18), QTime(9, 0), QTimeZone(3 * 3600));

// The criteria are the least numbers of correct answers for marks 5, 4 and 3, then the minutes per
// question: "0.5" comes out as 30 seconds. Empty criteria give a test with neither marks nor a
// time limit. In the digit strings a 1 stands for a correct option by place, so "101" means
// options 1 and 3.
LoadedTest threeQuestions(Criteria criteria = {"3", "2", "1", "0.5"})
{
    TestModel model = testOf(u"Дроби"_s,
                             {question(u"1/2 + 1/4?"_s, {u"3/4#"_s, u"2/6"_s}, "1"),
                              question(u"Больше 1/2?"_s, {u"2/3#"_s, u"1/3"_s, u"3/4#"_s}, "101"),
                              question(u"Язык?"_s, {u"C# "_s, u"C##"_s}, "01")},
                             std::move(criteria));
    // The JSON must hold the last part of this path as "file", without the folders.
    model.TestFile = u"/школа/Дроби/Дроби.kvz"_s;
    LoadedTest test = loadedTestOf(std::move(model));
    test.sha256 = QByteArray(64, 'a');
    return test;
}

Ticks ticks(std::initializer_list<int> places)
{
    // Places count from 1 and indices from 0: {1, 3} sets indices 0 and 2, and the rest stay
    // false.
    Ticks result{};
    for (int place : places)
        result.at(std::size_t(place - 1)) = true;
    return result;
}

// Gives an empty object when the bytes do not parse, and also when the document is a list. Lookups
// then yield undefined values, so the caller's comparisons fail instead of crashing.
QJsonObject parsed(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

} // namespace

class TestAttemptFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves the standard paths away from the user's real folders, so it must be on
    // before chooseResultsFolder asks for the data folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void finishedAttempt_isWrittenWithEveryAnswer()
    {
        const LoadedTest test = threeQuestions();
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Петрова \"Аня\""_s, u"6Б"_s);
        clock.advance(12'250);
        session.answer(ticks({1}));
        // 31 seconds exceed the limit of 30, so the next answer counts as wrong although options 1
        // and 3 are exactly the correct ones.
        clock.advance(31'000);
        session.answer(ticks({1, 3}));
        clock.advance(5'000);
        // Only the second option is correct, so ticking both is wrong. Its text "C##" loses one
        // mark and is recorded as "C#", while "C# " ends with a blank and stays whole.
        session.answer(ticks({1, 2}));

        const QJsonObject attempt = parsed(attemptJson(session));
        QCOMPARE(attempt.value(u"format"_s).toString(), u"kvizory-attempt"_s);
        QCOMPARE(attempt.value(u"program"_s).toString(), u"kvizory-run"_s);
        QCOMPARE(attempt.value(u"version"_s).toString(), QStringLiteral(KVIZORY_VERSION));
        const QJsonObject testObject = attempt.value(u"test"_s).toObject();
        QCOMPARE(testObject.value(u"title"_s).toString(), u"Дроби"_s);
        QCOMPARE(testObject.value(u"file"_s).toString(), u"Дроби.kvz"_s);
        QCOMPARE(testObject.value(u"sha256"_s).toString(), QString(64, u'a'));
        QCOMPARE(testObject.value(u"secondsPerQuestion"_s).toDouble(), 30.0);
        QCOMPARE(attempt.value(u"pupil"_s).toString(), u"Петрова \"Аня\""_s);
        QCOMPARE(attempt.value(u"class"_s).toString(), u"6Б"_s);
        QCOMPARE(attempt.value(u"started"_s).toString(), u"2026-12-18T09:00:01+03:00"_s);
        // The answers took 12.25 + 31 + 5 = 48.25 seconds. Counted from 09:00:01 that ends at
        // 09:00:49.25; the text drops the fraction, while "seconds" keeps it.
        QCOMPARE(attempt.value(u"ended"_s).toString(), u"2026-12-18T09:00:49+03:00"_s);
        // The default given to toBool is the opposite of the expected value, here and for
        // "timedOut" below, so an absent key fails the comparison instead of passing by chance.
        QCOMPARE(attempt.value(u"finished"_s).toBool(false), true);
        QCOMPARE(attempt.value(u"correct"_s).toInt(), 1);
        QCOMPARE(attempt.value(u"of"_s).toInt(), 3);
        QCOMPARE(attempt.value(u"mark"_s).toString(), u"3"_s);
        QVERIFY(!attempt.contains(u"noMark"_s));
        QCOMPARE(attempt.value(u"seconds"_s).toDouble(), 48.25);

        const QJsonArray answers = attempt.value(u"answers"_s).toArray();
        QCOMPARE(answers.size(), 3);
        const auto answer = [&answers](int index) { return answers.at(index).toObject(); };
        QCOMPARE(answer(0).value(u"question"_s).toInt(), 1);
        QCOMPARE(answer(0).value(u"ticked"_s).toArray(), QJsonArray({1}));
        QCOMPARE(answer(0).value(u"tickedOptions"_s).toArray(), QJsonArray({u"3/4"_s}));
        QCOMPARE(answer(0).value(u"correct"_s).toBool(), true);
        QCOMPARE(answer(0).value(u"timedOut"_s).toBool(true), false);
        QCOMPARE(answer(0).value(u"seconds"_s).toDouble(), 12.25);
        QCOMPARE(answer(1).value(u"ticked"_s).toArray(), QJsonArray({1, 3}));
        QCOMPARE(answer(1).value(u"correct"_s).toBool(true), false);
        QCOMPARE(answer(1).value(u"timedOut"_s).toBool(), true);
        QCOMPARE(answer(1).value(u"seconds"_s).toDouble(), 31.0);
        QCOMPARE(answer(2).value(u"tickedOptions"_s).toArray(), QJsonArray({u"C# "_s, u"C#"_s}));
        QCOMPARE(answer(2).value(u"correct"_s).toBool(true), false);
    }

    void interruptedAttemptWithoutCriteria_saysSoAndWhyThereIsNoMark()
    {
        const LoadedTest test = threeQuestions({});
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, {});
        clock.advance(2'000);
        session.answer(ticks({1}));
        session.interrupt();

        const QJsonObject attempt = parsed(attemptJson(session));
        QCOMPARE(attempt.value(u"finished"_s).toBool(true), false);
        QCOMPARE(attempt.value(u"answers"_s).toArray().size(), 1);
        QCOMPARE(attempt.value(u"correct"_s).toInt(), 1);
        // The total counts the questions of the test, not the single answer given.
        QCOMPARE(attempt.value(u"of"_s).toInt(), 3);
        // A null must really be written: for an absent key value() returns undefined, and isNull()
        // is false for that. The same holds for "secondsPerQuestion" below.
        QVERIFY(attempt.value(u"mark"_s).isNull());
        QCOMPARE(attempt.value(u"noMark"_s).toString(),
                 u"В тесте нет критериев оценки, поэтому оценка не ставится."_s);
        QVERIFY(attempt.value(u"test"_s).toObject().value(u"secondsPerQuestion"_s).isNull());
    }

    void fileName_replacesWhatWindowsRefuses_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");

        QTest::newRow("nominal") << u"Иванов Пётр"_s << u"Дроби"_s
                                 << u"2026-12-18_09-00-01_Иванов Пётр_Дроби.json"_s;
        QTest::newRow("reserved characters") << u"a<b>c:d\"e"_s << u"f/g\\h|i?j*k"_s
                                             << u"2026-12-18_09-00-01_a_b_c_d_e_f_g_h_i_j_k.json"_s;
        // Control characters become underscores one by one. The tab ending the pupil's name
        // therefore stands as a second underscore beside the one that joins the parts.
        QTest::newRow("control characters and a line break")
            << u"Ива\nнов\t"_s << u"Т\x01"_s << u"2026-12-18_09-00-01_Ива_нов__Т_.json"_s;
        // Windows does not keep dots and blanks at the end of a name. None of them may survive
        // here, even from a title made of dots alone, which leaves two underscores before the
        // extension.
        QTest::newRow("dots and blanks at the end")
            << u"Пётр. "_s << u"..."_s << u"2026-12-18_09-00-01_Пётр__.json"_s;
        // 100 letters are cut to 60, and the title still follows, so a long pupil name cannot push
        // it out.
        QTest::newRow("a long name is cut")
            << QString(100, u'я') << u"Т"_s
            << u"2026-12-18_09-00-01_%1_Т.json"_s.arg(QString(60, u'я'));
    }

    void fileName_replacesWhatWindowsRefuses()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, title);
        QFETCH(QString, name);

        LoadedTest test = threeQuestions();
        // The model holds its texts as bytes in code page 1251, so the title is converted before
        // it is stored.
        test.model.TestName = toCp1251(title);
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(pupil, {});
        QCOMPARE(attemptFileName(session), name);
    }

    void writeAttempt_makesANewFileEachTimeAndReadsBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const LoadedTest test = threeQuestions();
        ManualClock clock(lessonStart);
        Session first(test, clock);
        Session second(test, clock);
        first.begin(u"Иванов"_s, u"5А"_s);
        second.begin(u"Иванов"_s, u"5А"_s);
        first.interrupt();
        second.interrupt();

        PosixFileWriting files;
        // Both attempts share start, pupil and title, so their names would collide. The second
        // must get "_2" instead of replacing the first, whose bytes are compared afterwards.
        const AttemptWriting one = writeAttempt(dir.path(), first, files);
        const AttemptWriting two = writeAttempt(dir.path(), second, files);
        QVERIFY2(one.result.ok && two.result.ok, qPrintable(one.result.error + two.result.error));
        QCOMPARE(QFileInfo(one.path).fileName(), u"2026-12-18_09-00-01_Иванов_Дроби.json"_s);
        QCOMPARE(QFileInfo(two.path).fileName(), u"2026-12-18_09-00-01_Иванов_Дроби_2.json"_s);
        QCOMPARE(readFile(one.path), attemptJson(first));

        const auto summary = readAttemptSummary(readFile(two.path));
        QVERIFY(summary);
        // The start falls on a whole second, so nothing of it is lost in a text without fractions.
        QCOMPARE(summary->started, first.started());
        QCOMPARE(summary->pupil, u"Иванов"_s);
        QCOMPARE(summary->className, u"5А"_s);
        QCOMPARE(summary->test, u"Дроби"_s);
        QCOMPARE(summary->correct, 0);
        QCOMPARE(summary->of, 3);
        // No correct answer is below the threshold of 1 for a 3, so even an interrupted attempt
        // gets the mark 2.
        QCOMPARE(summary->mark, u"2"_s);
        QCOMPARE(summary->finished, false);
    }

    void writeAttempt_onAFailingDisk_leavesNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const LoadedTest test = threeQuestions();
        ManualClock clock(lessonStart);
        Session session(test, clock);
        session.begin(u"Иванов"_s, {});
        session.interrupt();

        FaultyFileWriting files(FaultyFileWriting::Step::SyncData, ENOSPC);
        const AttemptWriting writing = writeAttempt(dir.path(), session, files);
        QVERIFY(!writing.result.ok);
        QVERIFY(!writing.result.error.isEmpty());
        // Hidden files are listed too, so a temporary file left under a dotted name would also
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void summary_refusesWhatIsNoAttempt_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("cut short") << QByteArray(R"({"format": "kvizory-attempt", "started": )");
        QTest::newRow("other JSON") << QByteArray(R"({"title": "Дроби"})");
        QTest::newRow("a list") << QByteArray("[1, 2]");
        QTest::newRow("no start") << QByteArray(
            R"({"format": "kvizory-attempt", "correct": 1, "of": 2})");
        // QJsonValue::toInt gives 0 for a string, so a reader that did not look at the type would
        // accept this row as 0 of 0.
        QTest::newRow("counts as text") << QByteArray(
            R"({"format": "kvizory-attempt", "started": "2026-12-18T09:00:01+03:00", "correct": "1", "of": "2"})");
        QTest::newRow("empty") << QByteArray();
    }

    void summary_refusesWhatIsNoAttempt()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readAttemptSummary(bytes));
    }

    void resultsFolder_comesFromTheOptionTheEnvironmentOrTheDataFolder()
    {
        // The first argument wins over the second, and the application's data folder serves only
        // when both are empty.
        QCOMPARE(chooseResultsFolder(u"/a"_s, u"/b"_s), u"/a"_s);
        QCOMPARE(chooseResultsFolder({}, u"/b"_s), u"/b"_s);
        QCOMPARE(chooseResultsFolder({}, {}),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/results"_s);
    }

    void resultsFolder_thatCannotBeWritten_isSaid()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A plain file in the way makes creating the folder fail whatever rights the user has,
        // both at that path and below it.
        const QString plainFile = dir.filePath(u"файл"_s);
        QVERIFY(writeFile(plainFile, "x"));

        QCOMPARE(
            resultsFolderProblem(plainFile, dir.path()),
            u"Папку результатов «%1» не удалось создать: результат теста не будет записан."_s.arg(
                plainFile));
        QCOMPARE(resultsFolderProblem(plainFile + u"/внутри"_s, dir.path()),
                 u"Папку результатов «%1/внутри» не удалось создать: результат теста не будет "
                 u"записан."_s.arg(plainFile));
        // Both missing levels are created. The new folder lies inside the test's folder, the
        // second argument, and is still accepted.
        const QString fresh = dir.filePath(u"новая/результаты"_s);
        QCOMPARE(resultsFolderProblem(fresh, dir.path()), QString());
        QVERIFY(QFileInfo(fresh).isDir());
        // The probe leaves nothing behind.
        QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // The trailing slash must not hide that this is the test's own folder; the message repeats
        // the path as it was given.
        QCOMPARE(resultsFolderProblem(dir.path() + u"/"_s, dir.path()),
                 u"Папка результатов «%1/» — это папка теста, которая уходит к следующему "
                 u"классу: укажите другую."_s.arg(dir.path()));
    }
};

// Without a GUI there is still a QCoreApplication, whose name goes into AppDataLocation. The moc
// file comes last because it needs the class defined above.
QTEST_GUILESS_MAIN(TestAttemptFile)
#include "tst_attemptfile.moc"
