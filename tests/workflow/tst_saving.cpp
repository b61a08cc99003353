/*
 * Checks what Workflow::saveTest does to the file on disk, to the model's TestSaved flag and to
 * the outcome it returns. Each test builds a model whose paths lie in a temporary folder, puts the
 * disk into the state it needs, saves once, and then compares result, message, file and flag. A
 * refused or failed save must leave the flag as it was and an old file, where there is one, byte
 * for byte; a good save sets the flag to 1. Faults come from a file size limit, from a failing
 * writer handed to saveTest, or from folder services told to fail.
 */
#include "workflow/saving.h"

#include "currenttemporarydir.h"
#include "faultyfileservices.h"
#include "faultyfilewriting.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "platform/fileservices.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using Result = Workflow::SaveOutcome::Result;

namespace {

// Serves as a marker: finding these bytes after a save shows that the file was not rewritten. Its
// length, 24 bytes, is also the size limit in failedWrite_keepsThePreviousFileAndTheSavedState, so
// a longer text would leave a new file more room there.
const QByteArray previousContent = "the test as saved before";

// Two questions in a test folder of their own, with a test file saved before.
TestModel twoQuestionTest(const QTemporaryDir &folder)
{
    // The number of questions matters to the callers: with two of them the threshold for "5" may
    // be 2 at most, which is why the valid rows type 2, 1, 0.
    TestModel model = testOf(u"Дроби"_s, {question(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s}, "10"),
                                          question(u"2/3 - 1/3 = ?"_s, {u"1/3"_s, u"1"_s}, "10")});
    // Only the paths are set here. Nothing is written, so a test that needs an old file calls
    // writeFile itself before it saves.
    model.TestDir = folder.path();
    model.TestFile = folder.filePath(u"Дроби.kvz"_s);
    return model;
}

// Turns the texts of the criteria boxes into the Windows-1251 bytes the model holds. Leaving out
// the time gives empty bytes, which the criteria check accepts as no time limit typed.
Criteria typed(const QString &five, const QString &four, const QString &three,
               const QString &time = QString())
{
    // The order is that of the members of Criteria: five, four, three, time. All four have the
    // same type, so a swap would still compile.
    return {toCp1251(five), toCp1251(four), toCp1251(three), toCp1251(time)};
}

} // namespace

// QTest keeps column values in QVariant-like storage, so types of our own need a metatype before
// addColumn and QFETCH can use them. The macro has to stand at global scope, which is why the
// unnamed namespace is closed and opened again around it.
Q_DECLARE_METATYPE(Result)
Q_DECLARE_METATYPE(Criteria)
Q_DECLARE_METATYPE(FaultyFileWriting::Step)

namespace {

// What stands where the test folder was when the save comes.
enum class FolderState { Present, Gone, GoneWithMedia, ReplacedByFile, ParentGone, CannotMake };

} // namespace

Q_DECLARE_METATYPE(FolderState)

class TestSaving : public QObject
{
    Q_OBJECT

    QtFileServices m_folders;

private Q_SLOTS:
    // Sends the writable QStandardPaths locations to test folders, so that nothing run from here
    // touches the user's own settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void save_writesOnlyValidCriteriaOfATestBeingEdited_data()
    {
        // Each row streams its values in the order of these columns and with exactly their types;
        // QTest stops on a mismatch.
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("savedBefore");
        QTest::addColumn<Criteria>("criteria");
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("message");
        // Held as an int because the viewMode column is one; the test body narrows it back for the
        // model.
        const int editing = ViewModes::Editing;
        const QString tooMany = u"Количество вопросов в Вашем тесте - 2.\rКоличество правильных "
                                u"ответов не может привышать этого числа."_s;
        // A saved test's message is the closing message, which names the folder.
        const QString closing;
        QTest::newRow("editing, valid: written and saved")
            << editing << 0 << typed(u"2"_s, u"1"_s, u"0"_s) << Result::Saved << closing;
        QTest::newRow("editing, valid with blanks and a time: written as typed")
            << editing << 0 << typed(u" 2"_s, u"  1"_s, u"0"_s, u".5"_s) << Result::Saved
            << closing;
        QTest::newRow("saved before, saved again: the file is rewritten")
            << editing << 1 << typed(u"2"_s, u"1"_s, u"0"_s, u"3"_s) << Result::Saved << closing;
        // 3 is more than the two questions, so the check stops at the first threshold and names
        // the count, though 3, 1, 0 fall in the right order.
        QTest::newRow("editing, too many for 5: refused, nothing written")
            << editing << 0 << typed(u"3"_s, u"1"_s, u"0"_s) << Result::Refused << tooMany;
        // 2 fits the number of questions, but the threshold for "4" equals it, and the thresholds
        // must fall strictly. The flag starts at 1 here to show that a refusal does not reset it.
        QTest::newRow("saved before, refused: still saved")
            << editing << 1 << typed(u"2"_s, u"2"_s, u"0"_s) << Result::Refused
            << u"Неверно заполнены критерии оценки"_s;
        // The "x" would be refused if it were looked at, so the result Closes also shows that the
        // criteria are skipped when viewing.
        QTest::newRow("viewing: closes without checking or writing")
            << int(ViewModes::Viewing) << 0 << typed(u"x"_s, {}, {}) << Result::Closes << QString();
    }

    void save_writesOnlyValidCriteriaOfATestBeingEdited()
    {
        QFETCH(int, viewMode);
        QFETCH(int, savedBefore);
        QFETCH(Criteria, criteria);
        QFETCH(Result, result);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestModel model = twoQuestionTest(folder);
        model.ViewMode = std::uint8_t(viewMode);
        model.TestSaved = std::uint8_t(savedBefore);
        QVERIFY(writeFile(model.TestFile, previousContent));

        // The criteria are passed beside the model, not set in it, as the boxes would hand them
        // over.
        const Workflow::SaveOutcome outcome = Workflow::saveTest(m_folders, model, criteria);

        QCOMPARE(outcome.result, result);
        // Every row that is not saved shares these checks: its own message, the old bytes and the
        // old flag.
        if (result != Result::Saved) {
            QCOMPARE(outcome.message, message);
            QCOMPARE(readFile(model.TestFile), previousContent);
            QCOMPARE(model.TestSaved, savedBefore);
            return;
        }
        // The message is built here from the folder, whose path is known only at run time, so the
        // message column of saved rows is not compared.
        QCOMPARE(outcome.message, u"Ваш тест сохранен в каталоге:\r"_s +
                                      QDir::toNativeSeparators(folder.path()) +
                                      u"\rДо новых встреч"_s);
        QCOMPARE(model.TestSaved, 1);
        // Built afresh rather than taken from the model that was saved, so that a change saveTest
        // made to the questions would show. The criteria are the typed bytes, blanks included: "
        // 2" has to reach the file as " 2", not as "2".
        TestModel expected = twoQuestionTest(folder);
        expected.criteria = criteria;
        QCOMPARE(readFile(model.TestFile), composeTestFile(expected));
    }

    void failedWrite_keepsThePreviousFileAndTheSavedState_data()
    {
        QTest::addColumn<int>("savedBefore");
        QTest::newRow("never saved") << 0;
        QTest::newRow("saved before") << 1;
    }

    void failedWrite_keepsThePreviousFileAndTheSavedState()
    {
        QFETCH(int, savedBefore);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestModel model = twoQuestionTest(folder);
        model.TestSaved = std::uint8_t(savedBefore);
        QVERIFY(writeFile(model.TestFile, previousContent));

        // Stands outside the block so that it outlives the size limit, which must be gone before
        // the checks read files again.
        Workflow::SaveOutcome outcome;
        {
            // Room for the old file, not for the new one.
            const FileSizeLimit fullDisk(previousContent.size());
            // Without this check a limit that did not take hold would let the save succeed, and
            // the failure would point at saveTest instead of at the setup.
            QVERIFY(fullDisk.isSet());
            outcome = Workflow::saveTest(m_folders, model, typed(u"2"_s, u"1"_s, u"0"_s));
        }

        QCOMPARE(outcome.result, Result::Failed);
        // EFBIG is what the system reports for a write past the file size limit; the user gets the
        // system's own text for it.
        QCOMPARE(outcome.message, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(readFile(model.TestFile), previousContent);
        // The old file is the only one listed, so a failed save leaves no visible half-written
        // file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Дроби.kvz"_s});
        QCOMPARE(model.TestSaved, savedBefore);
    }

    // A title or an option that equals one of the file's key words has to be refused with a
    // message that says where it stands. Each row puts a single clash into the model: the first in
    // the option with a harmless title, the second in the title with "1" as the option.
    void valueEqualToAKey_isRefusedNamingItAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        QTest::newRow("an option of question 2")
            << u"Дроби"_s << u"Ответы:"_s
            << u"Вопрос №2: вариант ответа 2 совпадает со служебным словом \"Ответы:\" файла "
               u"теста.\rИзмените его."_s;
        QTest::newRow("the title")
            << u"Вопрос:"_s << u"1"_s
            << u"Название теста совпадает со служебным словом \"Вопрос:\" файла теста.\rИзмените "
               u"его."_s;
    }

    void valueEqualToAKey_isRefusedNamingItAndNothingIsWritten()
    {
        QFETCH(QString, title);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestModel model = twoQuestionTest(folder);
        model.TestName = toCp1251(title);
        // Questions counts from 1, so index 2 is the question that the message calls №2.
        model.Questions[2].Answer2 = toCp1251(option);
        QVERIFY(writeFile(model.TestFile, previousContent));

        // These criteria are valid for two questions, so the refusal can come only from the clash
        // with the key word.
        const Workflow::SaveOutcome outcome =
            Workflow::saveTest(m_folders, model, typed(u"2"_s, u"1"_s, u"0"_s));

        QCOMPARE(outcome.result, Result::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(readFile(model.TestFile), previousContent);
        QCOMPARE(model.TestSaved, 0);
    }

    // One row for each step the faulty writer is made to break: writing the data, getting it onto
    // the disk, and renaming it over the old file. The rename is the last chance to fail, and even
    // then the old file must be whole.
    void saveFailingAtAStep_keepsThePreviousFile_data()
    {
        QTest::addColumn<FaultyFileWriting::Step>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("disk full while writing") << FaultyFileWriting::Step::Write << ENOSPC;
        QTest::newRow("the disk fails to keep it") << FaultyFileWriting::Step::SyncData << EIO;
        QTest::newRow("it cannot replace the old file") << FaultyFileWriting::Step::Rename << EIO;
    }

    void saveFailingAtAStep_keepsThePreviousFile()
    {
        QFETCH(FaultyFileWriting::Step, step);
        QFETCH(int, error);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestModel model = twoQuestionTest(folder);
        // Starts as saved, so that a failure which cleared the flag would be noticed.
        model.TestSaved = 1;
        QVERIFY(writeFile(model.TestFile, previousContent));
        // Takes the place of the writer saveTest uses by default. The errno given here is the one
        // whose text the outcome must carry.
        FaultyFileWriting failing(step, error);

        const Workflow::SaveOutcome outcome =
            Workflow::saveTest(m_folders, model, typed(u"2"_s, u"1"_s, u"0"_s), failing);

        QCOMPARE(outcome.result, Result::Failed);
        QCOMPARE(outcome.message, QString::fromLocal8Bit(std::strerror(error)));
        QCOMPARE(readFile(model.TestFile), previousContent);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Дроби.kvz"_s});
        QCOMPARE(model.TestSaved, 1);
    }

    // Covers a test folder that changed between opening the editor and saving. In the messages %1
    // is the test folder and %2 its parent, filled in by the test body because the paths are
    // temporary. Saved rows give the folder notice, refused rows the outcome's message.
    void folderChangedUnderneath_remadeWhereItCanBe_data()
    {
        QTest::addColumn<FolderState>("folderState");
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("message");
        // Ends each refusal, telling the user that the test is still in the editor and can be
        // saved once the folder is back.
        const QString kept =
            u"\rТест остается в редакторе: верните папку на место и сохраните его снова."_s;
        QTest::newRow("there: saved, nothing said")
            << FolderState::Present << Result::Saved << QString();
        QTest::newRow("gone: made again and saved")
            << FolderState::Gone << Result::Saved
            << u"Папка теста \"%1\" не найдена. Она сделана заново, и тест сохранен в нее."_s;
        QTest::newRow("gone, with media named: made again, the media to be added again")
            << FolderState::GoneWithMedia << Result::Saved
            << u"Папка теста \"%1\" не найдена. Она сделана заново, и тест сохранен в нее.\r"
               u"Рисунков и звуков вопросов в ней нет: добавьте их снова."_s;
        QTest::newRow("a file in its place: refused")
            << FolderState::ReplacedByFile << Result::Refused
            << u"На месте папки теста \"%1\" теперь файл."_s + kept;
        QTest::newRow("its parent gone too: refused")
            << FolderState::ParentGone << Result::Refused
            << u"Папка теста \"%1\" не найдена, и сделать ее заново негде: нет папки \"%2\"."_s +
                   kept;
        QTest::newRow("cannot be made: refused")
            << FolderState::CannotMake << Result::Refused
            << u"Папка теста \"%1\" не найдена, и сделать ее заново не удалось."_s + kept;
    }

    void folderChangedUnderneath_remadeWhereItCanBe()
    {
        QFETCH(FolderState, folderState);
        QFETCH(Result, result);
        QFETCH(QString, message);
        // Current while the test runs, and the one before it again afterwards.
        const CurrentTemporaryDir root;
        const QString parent = root.filePath(u"тесты"_s);
        const QString folder = parent + u"/Дроби"_s;
        QVERIFY(QDir().mkpath(folder));
        TestModel model =
            testOf(u"Дроби"_s,
                   {question(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s}, "10", {}, u"рис.bmp"_s)});
        // Only GoneWithMedia keeps the picture's name, since a named file is what makes the notice
        // ask for media to be added again.
        if (folderState != FolderState::GoneWithMedia)
            model.Questions.at(1).PictureFile.clear();
        model.TestDir = folder;
        model.TestFile = folder + u"/Дроби.kvz"_s;
        FaultyFileServices folders;
        switch (folderState) {
        case FolderState::Present:
            break;
        case FolderState::Gone:
        case FolderState::GoneWithMedia:
        case FolderState::CannotMake:
            QVERIFY(QDir(folder).removeRecursively());
            // The folder is gone but its parent is there, so making it would work if the services
            // were not told to fail.
            if (folderState == FolderState::CannotMake)
                folders.failOn(FaultyFileServices::Operation::MakeFolder);
            break;
        case FolderState::ReplacedByFile:
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(writeFile(folder, "not a folder"));
            break;
        case FolderState::ParentGone:
            // Takes the test folder along with its parent; the temporary root above them stays.
            QVERIFY(QDir(parent).removeRecursively());
            break;
        }

        // With one question the threshold for "5" can be 1 at most, and the strict fall then takes
        // the others to 0 and -1. Typing 2, 1, 0 would be refused before the folder mattered.
        const Workflow::SaveOutcome outcome =
            Workflow::saveTest(folders, model, typed(u"1"_s, u"0"_s, u"-1"_s));

        QCOMPARE(outcome.result, result);
        // The two-argument form is used only where %2 occurs, because QString::arg warns about
        // arguments that find no place marker. An empty message has no marker at all and stays
        // empty.
        const QString expected =
            message.isEmpty() ? QString()
            : message.contains(u"%2"_s)
                ? message.arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(parent))
                : message.arg(QDir::toNativeSeparators(folder));
        QCOMPARE(result == Result::Saved ? outcome.folderNotice : outcome.message, expected);
        QCOMPARE(model.TestSaved, result == Result::Saved ? 1 : 0);
        // The folder was made without a test file, so a file at this path can only come from the
        // save.
        QCOMPARE(QFileInfo(model.TestFile).isFile(), result == Result::Saved);
        // The current directory was the folder that went: the new one takes its place.
        if (result == Result::Saved && !message.isEmpty())
            QCOMPARE(QDir::currentPath(), folder);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSaving)
#include "tst_saving.moc"
