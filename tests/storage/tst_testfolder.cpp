/*
 * Exercises the rules for folder names and the making and removal of a test's folder, on a real
 * temporary directory. Functions ending in _data supply rows to the function of the same name
 * without that suffix, and init() gives each run a new directory and a new model. The model is the
 * shared state: CreateTestFolder() fills in its paths, and removeUnsavedTest() later works from
 * them. Outcomes are checked together with the model, the directory's contents and the process's
 * current directory, because a refusal has to leave the model and current directory as they were.
 */
#include "currenttemporarydir.h"
#include "faultyfileservices.h"
#include "filebytes.h"
#include "platform/cp1251.h"
#include "storage/foldername.h"
#include "storage/testfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

class TestTestFolder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CurrentTemporaryDir> m_startDir;
    TestModel m_model;

    QString inStart(const QString &name) const { return QDir(m_startDir->path()).filePath(name); }

private Q_SLOTS:
    // Test mode redirects QStandardPaths to separate locations, so a run does not touch the user's
    // own settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test calls this before every test function and again for every data row. A failed check
    // here keeps that test function from running.
    void init()
    {
        m_startDir = std::make_unique<CurrentTemporaryDir>();
        QVERIFY(m_startDir->isValid());
        // One object of this class serves the whole run, so paths left by the previous test would
        // otherwise persist.
        m_model = TestModel{};
        m_model.StartDir = m_startDir->path();
        // Before a name is chosen, TestDir equals StartDir. The refusal tests rely on this to see
        // that TestDir has not moved.
        m_model.TestDir = m_startDir->path();
    }

    // Destroys the directory before the next init(). Assignment alone would construct the new one
    // while the old one still existed.
    void cleanup() { m_startDir.reset(); }

    void usableFolderName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("nominal: latin") << QStringLiteral("Fractions") << true;
        QTest::newRow("nominal: cyrillic with blanks") << QStringLiteral("Дроби 5 класс") << true;
        QTest::newRow("nominal: inner dot") << QStringLiteral("Тест 1.2") << true;
        QTest::newRow("nominal: leading blank") << QStringLiteral(" Тест") << true;
        QTest::newRow("nominal: device name inside a word") << QStringLiteral("CONSOLE") << true;
        QTest::newRow("nominal: COM0 is no device") << QStringLiteral("COM0") << true;
        QTest::newRow("nominal: yo and numero sign") << QStringLiteral("Ёлка №1") << true;
        // Each character gets its own row, appended to a harmless "a", so only that character can
        // make the name unusable.
        for (const QChar c : QStringView(u"<>:\"/\\|?*"))
            QTest::addRow("reserved character %c", c.toLatin1())
                << (QStringLiteral("a") + c) << false;
        QTest::newRow("control character") << QStringLiteral("a\tb") << false;
        QTest::newRow("trailing dot") << QStringLiteral("name.") << false;
        QTest::newRow("trailing blank") << QStringLiteral("name ") << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("device CON") << QStringLiteral("CON") << false;
        // Device names count in either case and with an extension, while COM0 and CONSOLE above
        // stay usable.
        QTest::newRow("device in small letters with extension")
            << QStringLiteral("con.txt") << false;
        QTest::newRow("device LPT1") << QStringLiteral("LPT1") << false;
        QTest::newRow("device COM9 with extension") << QStringLiteral("COM9.x") << false;
        QTest::newRow("device nul") << QStringLiteral("nul") << false;
        // Greek lambda and the emoji have no code in cp1251, unlike Ё and № above; the test file's
        // name is kept in that code page.
        QTest::newRow("outside the code page: greek") << QStringLiteral("Тест λ") << false;
        QTest::newRow("outside the code page: emoji") << QStringLiteral("Тест 😀") << false;
    }

    void usableFolderName()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(isUsableFolderName(name), usable);
    }

    void bareFileName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("nominal: picture") << QByteArray("pie.jpg") << true;
        // The blank also ends the hex escape; a digit directly after \xf0 would be read as part of
        // it.
        QTest::newRow("nominal: cp1251 with blanks") << QByteArray("\xef\xf0 1.wav") << true;
        // Dots are refused only when they make up the whole name, as "." and ".." do below.
        QTest::newRow("nominal: dots inside") << QByteArray("..a..") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("dot") << QByteArray(".") << false;
        QTest::newRow("dot dot") << QByteArray("..") << false;
        QTest::newRow("parent path") << QByteArray("../x.wav") << false;
        QTest::newRow("absolute path") << QByteArray("/etc/passwd") << false;
        QTest::newRow("subfolder") << QByteArray("a/b.bmp") << false;
        QTest::newRow("windows path") << QByteArray("C:\\x.bmp") << false;
    }

    void bareFileName()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, bare);
        // The length is passed explicitly, so the empty row becomes a view of length zero.
        QCOMPARE(isBareFileName(std::string_view(name.constData(), name.size())), bare);
    }

    void createTestFolder_makesFolderAndEmptyTestFile()
    {
        QtFileServices files;
        QCOMPARE(CreateTestFolder(files, m_model, QStringLiteral("Дроби")),
                 TestFolderOutcome::Created);
        const QString folder = inStart(QStringLiteral("Дроби"));
        QCOMPARE(m_model.TestDir, folder);
        QCOMPARE(QDir::currentPath(), folder);
        // TestFileName holds cp1251 bytes, whereas TestFile holds the full path as a QString,
        // hence the conversion.
        QCOMPARE(m_model.TestFileName, Cp1251::fromUnicode(u"Дроби.kvz"));
        QCOMPARE(m_model.TestFile, QDir(folder).filePath(QStringLiteral("Дроби.kvz")));
        QCOMPARE(m_model.namedTestFile, m_model.TestFile);
        QFileInfo testFile(m_model.TestFile);
        QVERIFY(testFile.isFile());
        // Zero bytes marks a test not yet saved; removeUnsavedTest() deletes the file only in that
        // state.
        QCOMPARE(testFile.size(), 0);
    }

    void createTestFolder_refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("existingFolder");
        QTest::addColumn<QString>("existingFile");
        QTest::addColumn<int>("outcome");
        QTest::newRow("folder exists") << QStringLiteral("Тест") << QStringLiteral("Тест")
                                       << QString() << int(TestFolderOutcome::AlreadyExists);
        // AlreadyExists is reserved for a folder; a plain file in the way gives CannotCreate.
        QTest::newRow("plain file of that name")
            << QStringLiteral("Тест") << QString() << QStringLiteral("Тест")
            << int(TestFolderOutcome::CannotCreate);
        QTest::newRow("unusable name") << QStringLiteral("a?b") << QString() << QString()
                                       << int(TestFolderOutcome::CannotCreate);
        QTest::newRow("slash into a missing folder")
            << QStringLiteral("нет/Тест") << QString() << QString()
            << int(TestFolderOutcome::CannotCreate);
        // 126 Cyrillic letters are 252 bytes here: the folder fits the system's limit of 255,
        // the test file's name with ".kvz" does not.
        QTest::newRow("test file name too long for the system")
            << QString(126, QChar(u'Ж')) << QString() << QString()
            << int(TestFolderOutcome::CannotCreate);
    }

    void createTestFolder_refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, existingFolder);
        QFETCH(QString, existingFile);
        QFETCH(int, outcome);
        if (!existingFolder.isEmpty())
            QVERIFY(QDir(m_startDir->path()).mkdir(existingFolder));
        if (!existingFile.isEmpty())
            QVERIFY(writeFile(inStart(existingFile), "x"));
        // Taken after the row's own folder or file is made, so those count as already present.
        const QStringList before =
            QDir(m_startDir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

        QtFileServices files;
        QCOMPARE(int(CreateTestFolder(files, m_model, name)), outcome);
        QCOMPARE(m_model.TestDir, m_startDir->path());
        QCOMPARE(QDir::currentPath(), m_startDir->path());
        QVERIFY(m_model.namedTestFile.isEmpty());
        // For the 126-letter name the folder's 252 bytes fit, but ".kvz" brings the file to 256,
        // so one extra entry may appear here. It is dropped before the comparison only if it was
        // not there before; in the "folder exists" row the lists must match as they stand.
        QStringList after =
            QDir(m_startDir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        // A folder made before its test file failed stays behind, empty.
        if (!before.contains(name) && after.removeOne(name))
            QVERIFY(QDir(inStart(name)).isEmpty());
        QCOMPARE(after, before);
    }

    void createTestFolder_testFileFails_keepsTestDirAndLeavesEmptyFolder()
    {
        FaultyFileServices files;
        // Failing only this operation reaches the point where the folder step has passed but the
        // test file cannot be made.
        files.failOn(FaultyFileServices::Operation::CreateEmptyFile);
        QCOMPARE(CreateTestFolder(files, m_model, QStringLiteral("Тест")),
                 TestFolderOutcome::CannotCreate);
        QCOMPARE(m_model.TestDir, m_startDir->path());
        QVERIFY(QDir(inStart(QStringLiteral("Тест"))).isEmpty());
    }

    // A refusal must not disturb the base for the next attempt: "ab" has to land directly under
    // the start directory.
    void refusedThenGoodName_madeDirectlyUnderStartDir()
    {
        QtFileServices files;
        QCOMPARE(CreateTestFolder(files, m_model, QStringLiteral("a|b")),
                 TestFolderOutcome::CannotCreate);
        QCOMPARE(CreateTestFolder(files, m_model, QStringLiteral("ab")),
                 TestFolderOutcome::Created);
        QCOMPARE(m_model.TestDir, inStart(QStringLiteral("ab")));
    }

    void removeUnsavedTest_deletesOnlyAnEmptyTestFileAndAnEmptyFolder_data()
    {
        QTest::addColumn<QByteArray>("testFileBytes");
        QTest::addColumn<bool>("withMedia");
        QTest::addColumn<bool>("testFileRemains");
        QTest::addColumn<bool>("folderRemains");
        QTest::newRow("empty test file: both go") << QByteArray() << false << false << false;
        // The empty test file goes, but q1.wav keeps the folder from being empty, so the folder
        // stays.
        QTest::newRow("media stay with their folder") << QByteArray() << true << false << true;
        QTest::newRow("a saved test file is never deleted")
            << QByteArray("saved") << false << true << true;
    }

    void removeUnsavedTest_deletesOnlyAnEmptyTestFileAndAnEmptyFolder()
    {
        QFETCH(QByteArray, testFileBytes);
        QFETCH(bool, withMedia);
        QFETCH(bool, testFileRemains);
        QFETCH(bool, folderRemains);
        QtFileServices files;
        QCOMPARE(CreateTestFolder(files, m_model, QStringLiteral("Тест")),
                 TestFolderOutcome::Created);
        // Writing over the empty file stands for a save; with no bytes it remains as
        // CreateTestFolder() left it.
        if (!testFileBytes.isEmpty())
            QVERIFY(writeFile(m_model.TestFile, testFileBytes));
        const QString media = QDir(m_model.TestDir).filePath(QStringLiteral("q1.wav"));
        if (withMedia)
            QVERIFY(writeFile(media, "RIFF"));

        removeUnsavedTest(files, m_model);
        // The process must leave the folder, since Windows does not remove a directory that is a
        // process's current one.
        QCOMPARE(QDir::currentPath(), m_startDir->path());
        QCOMPARE(QFileInfo::exists(m_model.TestFile), testFileRemains);
        // TestDir is read after the removal, so it must still name the removed folder and not the
        // start directory.
        QCOMPARE(QFileInfo(m_model.TestDir).isDir(), folderRemains);
        QCOMPARE(QFileInfo::exists(media), withMedia);
    }

    // With no name chosen, TestDir is the start directory itself, so removal must not act on it.
    // The file other.kvz is empty like an unsaved test, which shows that emptiness alone is no
    // ground for deletion.
    void removeUnsavedTest_beforeAnyName_deletesNothing()
    {
        QVERIFY(writeFile(inStart(QStringLiteral("other.kvz")), QByteArray()));
        QtFileServices files;
        removeUnsavedTest(files, m_model);
        QVERIFY(QFileInfo::exists(inStart(QStringLiteral("other.kvz"))));
        QVERIFY(QFileInfo(m_startDir->path()).isDir());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTestFolder)
#include "tst_testfolder.moc"
