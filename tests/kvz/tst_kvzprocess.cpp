// The real program: arguments, exit status and both streams as a shell script sees them.
#include "kvzfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace KvzFixtures;
using namespace Qt::StringLiterals;

namespace {

// One question with a line break in it and Cyrillic text, which the dump and pack round trip must
// preserve. The stat row expects "1" and this title, so a change to either belongs in that row
// too.
QByteArray smallTest()
{
    return composeTestFile(testOf(
        u"Дроби"_s,
        {question(u"Половина\r\nплюс четверть?"_s, {u"три четверти"_s, u"две шестых"_s}, "10")},
        {"1", "1", "0", "1.5"}));
}

// What Qt says of a write that finds the device full, in the words the tool passes on.
QString fullDeviceReason()
{
    // Unbuffered, so that the byte reaches the device within write() and the failure is known at
    // once. Through a buffer the write would succeed and the error would come later. An empty
    // result means that the failure could not be produced, and the caller must check for that.
    QFile full(u"/dev/full"_s);
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || full.write("x", 1) != -1)
        return {};
    return full.errorString();
}

} // namespace

// Each test runs the built program in a temporary folder of its own and compares what comes back.
// The working directory is that folder, so arguments and messages can use bare file names and the
// expected bytes need no temporary path.
class TestKvzProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Both streams are stated in full in each row, so an unexpected word on either one fails the
    // test. The statuses differ by command: a bad test file ends dump and stat with 1, while wrong
    // usage and an import without questions end with 2.
    void program_exitStatusAndStreams_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // GOOD, FAULTY and EMPTY name files in the folder where the program runs.
        QTest::newRow("stat of a test")
            << QStringList{u"stat"_s, u"GOOD"_s} << 0 << u"1\tДроби\n"_s.toUtf8() << QByteArray();
        QTest::newRow("faulty test") << QStringList{u"dump"_s, u"FAULTY"_s} << 1 << QByteArray()
                                     << u"Тест неисправен\n"_s.toUtf8();
        QTest::newRow("test without questions")
            << QStringList{u"stat"_s, u"EMPTY"_s} << 1 << QByteArray()
            << u"Ошибка теста.Тест неисправен.\n"_s.toUtf8();
        QTest::newRow("export to Moodle")
            << QStringList{u"export-moodle"_s, u"GOOD"_s, u"good.xml"_s} << 0 << QByteArray()
            << QByteArray();
        // The text of EMPTY is read as one question without answers. That is skipped with its
        // reason, then come the totals, and last the line that explains the exit status of 2.
        QTest::newRow("import of what is no quiz")
            << QStringList{u"import"_s, u"EMPTY"_s, u"Новый"_s} << 2 << QByteArray()
            << u"kvizory-kvz: skipped \"question 1\": a description without answers\n"
               u"kvizory-kvz: 0 questions imported, 1 skipped, 0 embedded files left out\n"
               u"kvizory-kvz: EMPTY: no question to import\n"_s.toUtf8();
        QTest::newRow("no arguments")
            << QStringList() << 2 << QByteArray()
            << QByteArray(
                   "usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE | export-moodle FILE "
                   "OUT.xml | export-gift FILE OUT.gift | import QUIZ FOLDER | results DIR "
                   "[OUT.csv]\n");
    }

    void program_exitStatusAndStreams()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath(u"GOOD"_s), smallTest()));
        // FAULTY has a word where the number belongs, and EMPTY has the number 0. The first cannot
        // be read as a test, the second can but has nothing to ask.
        QVERIFY(
            writeFile(dir.filePath(u"FAULTY"_s), scrambledLines({u"Кол_Вопросов:"_s, u"много"_s})));
        QVERIFY(writeFile(dir.filePath(u"EMPTY"_s), scrambledLines({u"Кол_Вопросов:"_s, u"0"_s})));

        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(KVZ_BINARY), arguments);
        QVERIFY(tool.waitForFinished());
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(tool.readAllStandardOutput(), out);
        QCOMPARE(tool.readAllStandardError(), err);
    }

    void program_exportMoodleOfAMetafile_embedsItAsPngAndSaysNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The question names its picture as flag.wmf, so the copy must keep that name and lie in
        // the same folder as flag.kvz.
        QVERIFY(QFile::copy(QStringLiteral(KVIZORY_MEDIA_FIXTURES "/flag.wmf"),
                            dir.filePath(u"flag.wmf"_s)));
        QVERIFY(writeFile(dir.filePath(u"flag.kvz"_s),
                          composeTestFile(testOf(u"Флаг"_s, {question(u"Чей?"_s, {u"a"_s, u"b"_s},
                                                                      "10", {}, u"flag.wmf"_s)}))));
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(KVZ_BINARY), {u"export-moodle"_s, u"flag.kvz"_s, u"flag.xml"_s});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        // Compared before the exit code, because the first failed comparison ends the test and the
        // program's own words tell more than a number.
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), 0);
        // The name changes from .wmf to .png with the conversion, so finding flag.png shows that
        // the picture was embedded in its new form.
        QVERIFY(readFile(dir.filePath(u"flag.xml"_s)).contains("<file name=\"flag.png\""));
    }
    void program_outputIntoAFullDevice_exitsOneWithTheSystemsReason_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("test");
        QTest::newRow("dump of a small test, left in the buffer") << u"dump"_s << smallTest();
        // More JSON than the buffer holds goes out at once, and that write fails on its own.
        std::vector<Vopros> questions(
            200, question(u"Вопрос\r\nвторая строка"_s, {u"да"_s, u"нет"_s}, "10"));
        // 16 KiB over 200 questions is about 82 bytes each. The question text takes 41 bytes as
        // JSON, and the indented keys and answers bring each question well over that.
        QTest::newRow("dump of more than 16 KiB")
            << u"dump"_s << composeTestFile(testOf(u"Many"_s, questions, {"1", "1", "0", ""}));
        QTest::newRow("stat") << u"stat"_s << smallTest();
    }

    void program_outputIntoAFullDevice_exitsOneWithTheSystemsReason()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, test);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath(u"test.kvz"_s), test));
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        // The program gets the device itself as its standard output, so the failure happens in its
        // own writes. Standard error stays a pipe and can still be read.
        tool.setStandardOutputFile(u"/dev/full"_s);
        tool.start(QStringLiteral(KVZ_BINARY), {command, u"test.kvz"_s});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 1);
        const QByteArray err = tool.readAllStandardError();
        const QString reason = fullDeviceReason();
        // The expected reason is asked of the running system instead of being spelled out here.
        // Were it empty, the comparison below would look for a message without a reason.
        QVERIFY(!reason.isEmpty());
        QCOMPARE(err, "kvizory-kvz: standard output: " + reason.toUtf8() + '\n');
    }

    // Each of these grew its memory without end: a device is refused at once, and a file of the
    // kernel that states a size of 0 and holds far more is read only up to the limit.
    void program_endlessInput_refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("said");
        const QByteArray device = "kvizory-kvz: /dev/zero: not a regular file\n";
        const QByteArray pagemap = "kvizory-kvz: /proc/self/pagemap: larger than 512 MiB\n";
        QTest::newRow("stat /dev/zero") << QStringList{u"stat"_s, u"/dev/zero"_s} << 1 << device;
        QTest::newRow("dump /dev/zero") << QStringList{u"dump"_s, u"/dev/zero"_s} << 1 << device;
        // The message is the same for each command that meets the device, but pack ends with 2
        // where stat and dump end with 1.
        QTest::newRow("pack /dev/zero")
            << QStringList{u"pack"_s, u"/dev/zero"_s, u"out.kvz"_s} << 2 << device;
        QTest::newRow("stat pagemap")
            << QStringList{u"stat"_s, u"/proc/self/pagemap"_s} << 1 << pagemap;
        QTest::newRow("dump pagemap")
            << QStringList{u"dump"_s, u"/proc/self/pagemap"_s} << 1 << pagemap;
        QTest::newRow("export-gift pagemap")
            << QStringList{u"export-gift"_s, u"/proc/self/pagemap"_s, u"out.gift"_s} << 1
            << pagemap;
        QTest::newRow("pack pagemap")
            << QStringList{u"pack"_s, u"/proc/self/pagemap"_s, u"out.kvz"_s} << 2 << pagemap;
        // Import has a lower limit than the other commands, 128 MiB against 512 MiB, so it has a
        // message of its own.
        QTest::newRow("import pagemap")
            << QStringList{u"import"_s, u"/proc/self/pagemap"_s, u"out"_s} << 2
            << QByteArray("kvizory-kvz: /proc/self/pagemap: larger than 128 MiB\n");
    }

    void program_endlessInput_refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(KVZ_BINARY), arguments);
        // Twice the default wait of 30 seconds, since a run may read hundreds of MiB before it
        // refuses.
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(tool.readAllStandardError(), said);
        // A refused run leaves nothing behind: neither the output file nor a temporary one, hidden
        // names included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void program_dumpThenPack_rewritesTheSameBytes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray original = smallTest();
        QVERIFY(writeFile(dir.filePath(u"test.kvz"_s), original));

        QProcess dump;
        dump.setWorkingDirectory(dir.path());
        // Dump writes to standard output, so the redirection makes the file that pack reads. The
        // first process must have finished before the second starts, or pack could see half a
        // document.
        dump.setStandardOutputFile(dir.filePath(u"test.json"_s));
        dump.start(QStringLiteral(KVZ_BINARY), {u"dump"_s, u"test.kvz"_s});
        QVERIFY(dump.waitForFinished());
        QCOMPARE(dump.exitCode(), 0);

        QProcess pack;
        pack.setWorkingDirectory(dir.path());
        pack.start(QStringLiteral(KVZ_BINARY), {u"pack"_s, u"test.json"_s, u"copy.kvz"_s});
        QVERIFY(pack.waitForFinished());
        QCOMPARE(pack.exitCode(), 0);
        QCOMPARE(pack.readAllStandardError(), QByteArray());
        // Equal bytes mean that line breaks, Cyrillic letters, correct marks and criteria all came
        // through JSON unchanged.
        QCOMPARE(readFile(dir.filePath(u"copy.kvz"_s)), original);
    }
};

// QProcess gets a core application but no display is needed.
QTEST_GUILESS_MAIN(TestKvzProcess)
#include "tst_kvzprocess.moc"
