// The real program: arguments, exit status and both streams as a shell script sees them.
#include "kvzfixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace KvzFixtures;
using namespace Qt::StringLiterals;

namespace {

QByteArray smallTest()
{
    return ComposeTestFile(testOf(
        u"Дроби"_s,
        {question(u"Половина\r\nплюс четверть?"_s, {u"три четверти"_s, u"две шестых"_s}, "10")},
        {"1", "1", "0", "1.5"}));
}

} // namespace

class TestKvzProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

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
        QTest::newRow("no arguments")
            << QStringList() << 2 << QByteArray()
            << QByteArray("usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE\n");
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
        QVERIFY(
            writeFile(dir.filePath(u"FAULTY"_s), scrambledLines({u"Кол_Вопросов:"_s, u"много"_s})));
        QVERIFY(writeFile(dir.filePath(u"EMPTY"_s), scrambledLines({u"Кол_Вопросов:"_s, u"0"_s})));

        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(KVZ_BINARY), arguments);
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(tool.readAllStandardOutput(), out);
        QCOMPARE(tool.readAllStandardError(), err);
    }

    void program_dumpIntoAFullDevice_exitsOneWithTheSystemsReason()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath(u"test.kvz"_s), smallTest()));
        QProcess dump;
        dump.setWorkingDirectory(dir.path());
        dump.setStandardOutputFile(u"/dev/full"_s);
        dump.start(QStringLiteral(KVZ_BINARY), {u"dump"_s, u"test.kvz"_s});
        QVERIFY(dump.waitForFinished());
        QCOMPARE(dump.exitCode(), 1);
        const QByteArray err = dump.readAllStandardError();
        QVERIFY2(err.startsWith("kvizory-kvz: standard output: ") && err.endsWith('\n'),
                 err.constData());
    }

    void program_dumpThenPack_rewritesTheSameBytes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray original = smallTest();
        QVERIFY(writeFile(dir.filePath(u"test.kvz"_s), original));

        QProcess dump;
        dump.setWorkingDirectory(dir.path());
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
        QCOMPARE(readFile(dir.filePath(u"copy.kvz"_s)), original);
    }
};

QTEST_GUILESS_MAIN(TestKvzProcess)
#include "tst_kvzprocess.moc"
