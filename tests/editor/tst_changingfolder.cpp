/*
 * Runs one editor command after something has happened to the test folder or its files, and checks
 * both what the editor says and where the work ends up. A single data-driven test does this: a row
 * names the arrangement, the command, the expected messages and the outcome. The test function
 * starts the editor, arranges the damage, scripts the prompts, runs the command and then checks
 * the screen, the test file or the recovery copy. Prompts are scripted before the step that shows
 * them. The members that make writing fail are shared by these steps and taken down in cleanup.
 */
#include "editorfixture.h"
#include "faultyfilewriting.h"
#include "filesizelimit.h"
#include "finishedtest.h"
#include "mediafixture.h"
#include "print/printdocuments.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const QString testName = u"Дроби"_s;
const QString openedName = u"Открытый"_s;

// The expected text comes from the running system's own strerror, so the rows do not depend on its
// wording or language.
QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What has happened to the files of the test by the time the command comes.
enum class Arrangement {
    FolderRemoved,
    FolderRenamed,
    FolderReplacedByFile,
    // An opened test switched to editing, whose file then goes.
    OpenedTestFileRemoved,
    // The calls that write into the folder (a save, a media copy) fail as on a folder that
    // cannot be written.
    FolderReadOnly,
    // Question 1 has the picture or sound, question 2 is on screen.
    PictureRemoved,
    SoundRemoved,
    // The picture of the question on screen goes.
    ShownPictureRemoved,
    // A file-size limit: no copy fits.
    DiskFull,
};

enum class Command { Save, ShowPrevious, PrintCurrent, AttachPicture, AttachSound };

// Where the work stands after the command.
enum class Outcome {
    // In the test file, the closing panel shown.
    Saved,
    // The grading box still shown and the save refused; once the folder is back, the next save
    // writes it.
    KeptUntilTheFolderIsBack,
    // The grading box still shown, the test unsaved.
    Kept,
    // The question on screen has no picture.
    NoPicture,
    // The sound line names the missing file.
    SoundMissing,
    // The print took the picture the box shows.
    PrintedFromTheBox,
    // The question names no file the folder lacks.
    NothingNamed,
};

} // namespace

Q_DECLARE_METATYPE(Arrangement)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Outcome)

// The test folder and its files changed by someone else while the editor works on them: each
// command says what it finds in the editor's manner and loses nothing of the work.
class TestChangingFolder : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;
    std::unique_ptr<FaultyFileWriting> m_readOnly;
    std::unique_ptr<FileSizeLimit> m_fullDisk;
    // Chooses which test folder() and testFile() speak of. arrange sets it anew for each row,
    // since QtTest runs all rows on the same object.
    bool m_opened = false;

    QString folder() const { return m_editor.inStart(m_opened ? openedName : testName); }
    QString testFile() const
    {
        return QDir(folder()).filePath((m_opened ? openedName : testName) + u".kvz"_s);
    }
    // Gives the first of the three boxes that is visible. With none visible the result is an empty
    // string, which equals no expected name, so the comparison fails and shows it.
    QString visibleScreen() const
    {
        for (const QString &screen : {u"Panel1"_s, u"GroupBox5"_s, u"GroupBox1"_s}) {
            if (m_editor.control<QWidget>(screen)->isVisible())
                return screen;
        }
        return {};
    }

    // Brings the editor to the point just before the command. A failed QVERIFY in here leaves only
    // this function, so the caller has to ask whether the test has failed before it goes on.
    void arrange(Arrangement arrangement)
    {
        m_opened = arrangement == Arrangement::OpenedTestFileRemoved;
        if (m_opened) {
            QVERIFY(QDir().mkdir(m_editor.inStart(openedName)));
            QVERIFY(WriteTestFile(testFile(), testOf(openedName.toStdString(),
                                                     {question("?", {"да#", "нет"}, "1")},
                                                     {"1", "0", "-1", ""}))
                        .ok);
            m_editor.prompts().expectQuestion(
                u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
                Prompts::Answer::Yes);
            m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, testFile());
            m_editor.control<QAction>(u"N3"_s)->trigger();
            m_editor.click(u"BitBtn3"_s);
            m_editor.typeQuestion(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s}, {1});
            // The file goes only after the question was changed in the boxes, so the save must
            // write anew a file the editor had opened.
            QVERIFY(QFile::remove(testFile()));
            return;
        }
        QVERIFY(m_editor.nameTest(testName));
        if (arrangement == Arrangement::PictureRemoved ||
            arrangement == Arrangement::ShownPictureRemoved) {
            m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
            m_editor.click(u"Button3"_s);
        }
        if (arrangement == Arrangement::SoundRemoved) {
            m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s,
                                              mediaFixture(u"tone.wav"_s));
            m_editor.click(u"Button1"_s);
        }
        m_editor.typeQuestion(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s}, {1});
        switch (arrangement) {
        case Arrangement::FolderRemoved:
            QVERIFY(QDir(folder()).removeRecursively());
            break;
        case Arrangement::FolderRenamed:
            // Дроби becomes "Дроби (старый)" while folder() goes on giving the old name, so the
            // save is checked in the folder made again, not in the renamed one.
            QVERIFY(QDir().rename(folder(), folder() + u" (старый)"_s));
            break;
        case Arrangement::FolderReplacedByFile:
            // The folder has to go first: a file cannot be created under a name a folder still
            // holds.
            QVERIFY(QDir(folder()).removeRecursively());
            QVERIFY(writeFileBytes(folder(), "a file"));
            break;
        // Nothing to do here: the failing writes were set up before the editor started, and the
        // opened test has returned above.
        case Arrangement::FolderReadOnly:
        case Arrangement::OpenedTestFileRemoved:
            break;
        case Arrangement::PictureRemoved:
        case Arrangement::SoundRemoved:
            // Question 1 is left before its file goes, so the loss can come to light only when
            // ShowPrevious brings that question back.
            m_editor.click(u"BitBtn2"_s);
            m_editor.typeQuestion(u"Второй"_s, {u"да"_s, u"нет"_s}, {1});
            QVERIFY(QFile::remove(QDir(folder()).filePath(
                arrangement == Arrangement::PictureRemoved ? u"flag.bmp"_s : u"tone.wav"_s)));
            break;
        case Arrangement::ShownPictureRemoved:
            QVERIFY(QFile::remove(QDir(folder()).filePath(u"flag.bmp"_s)));
            break;
        case Arrangement::DiskFull:
            // Set last, so that naming and typing run without a limit. isSet is checked because
            // without a limit in force the copy would simply succeed.
            m_fullDisk = std::make_unique<FileSizeLimit>(16);
            QVERIFY(m_fullDisk->isSet());
            break;
        }
    }

    static bool writeFileBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    void run(Command command)
    {
        switch (command) {
        case Command::Save:
            // A save takes three steps: Button6 opens the grading box, its texts are typed, and
            // Button5 writes the file.
            m_editor.click(u"Button6"_s);
            FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
            m_editor.click(u"Button5"_s);
            break;
        case Command::ShowPrevious:
            m_editor.click(u"BitBtn1"_s);
            break;
        case Command::PrintCurrent:
            m_editor.control<QAction>(u"N11"_s)->trigger();
            m_editor.click(u"Button10"_s);
            break;
        case Command::AttachPicture:
            m_editor.click(u"Button3"_s);
            break;
        case Command::AttachSound:
            m_editor.click(u"Button1"_s);
            break;
        }
        // The limit covers the command alone. The NothingNamed check then stores the question and
        // expects a recovery copy, which must be writable again.
        m_fullDisk.reset();
    }

    // The file the attach commands choose, before what they say about it.
    void chooseFileFor(Command command)
    {
        // Only the attach commands open a file dialog; for the others nothing is scripted, as an
        // unused prompt would fail finish.
        if (command == Command::AttachPicture)
            m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
        if (command == Command::AttachSound)
            m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s,
                                              mediaFixture(u"tone.wav"_s));
    }

    // The first question as the test file or the recovery copy holds it.
    void verifyWorkKept(const std::vector<Vopros> &questions)
    {
        // front() on an empty vector is undefined, so emptiness is ruled out first. The answer is
        // compared by its beginning, leaving open what the stored form puts after "3/4".
        QVERIFY(!questions.empty());
        QCOMPARE(questions.front().QuestionText, toCp1251(u"1/2 + 1/4 = ?"));
        QVERIFY(questions.front().Answer1.starts_with("3/4"));
    }

    void verifySaved()
    {
        QCOMPARE(visibleScreen(), u"Panel1"_s);
        TestModel saved;
        QVERIFY(ReadTestFile(testFile(), saved).isRead());
        // The test's questions start at index 1 of the model, so the element at 0 is left out.
        verifyWorkKept({saved.Questions.begin() + 1, saved.Questions.end()});
        // The recovery copy is handled apart from the save, so the folder is looked at only after
        // that work is done; a saved test must leave no copy.
        m_editor.recovery().waitUntilWritten();
        QCOMPARE(Workflow::RecoveryFolder(m_editor.recoveryFolder()).copies(), QStringList());
    }

    void verifyCopyKeepsTheWork()
    {
        m_editor.recovery().waitUntilWritten();
        // The copy is found by the path of the test folder, which serves as a key even when the
        // folder itself is gone.
        const std::optional<Workflow::RecoveryState> state = Workflow::readRecoveryCopy(
            Workflow::RecoveryFolder(m_editor.recoveryFolder()).copyPath(folder()));
        QVERIFY(state);
        verifyWorkKept(state->questions);
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // The limit goes first, in case a failed arrangement left it on, so that the editor closes
    // without it. m_readOnly goes last because the editor was started with a plain pointer to it.
    void cleanup()
    {
        m_fullDisk.reset();
        m_editor.finish();
        m_readOnly.reset();
    }

    void commandAfterTheFolderChanged_saysSoAndKeepsTheWork_data()
    {
        QTest::addColumn<Arrangement>("arrangement");
        QTest::addColumn<Command>("command");
        // Notices as shown; an error by the system's reason it contains. %F stands for the
        // test folder.
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Outcome>("outcome");
        const QString kept =
            u"\rТест остается в редакторе: верните папку на место и сохраните его снова."_s;
        const QString remade =
            u"Папка теста \"%F\" не найдена. Она сделана заново, и тест сохранен в нее."_s;
        const QString picture = mediaFixture(u"flag.bmp"_s);
        const QString sound = mediaFixture(u"tone.wav"_s);
        // Both places are filled by one arg call, so a percent sign in the path is not taken for a
        // place; %F is no number and stays for the test function.
        const QString cannotCopy = u"Не удалось скопировать файл \"%1\" в папку теста: %2"_s;

        QTest::newRow("folder removed, save: made again and said")
            << Arrangement::FolderRemoved << Command::Save << QStringList{remade} << QString()
            << Outcome::Saved;
        QTest::newRow("folder renamed, save: made again under its name")
            << Arrangement::FolderRenamed << Command::Save << QStringList{remade} << QString()
            << Outcome::Saved;
        QTest::newRow("folder replaced by a file, save: refused until the folder is back")
            << Arrangement::FolderReplacedByFile << Command::Save
            << QStringList{u"На месте папки теста \"%F\" теперь файл."_s + kept} << QString()
            << Outcome::KeptUntilTheFolderIsBack;
        // The folder is still there and only the file is missing, so the save creates it without a
        // word.
        QTest::newRow("test file removed after opening, save: written again")
            << Arrangement::OpenedTestFileRemoved << Command::Save << QStringList() << QString()
            << Outcome::Saved;
        QTest::newRow("folder read-only, save: the system's reason, the test kept")
            << Arrangement::FolderReadOnly << Command::Save << QStringList() << reason(EROFS)
            << Outcome::Kept;
        // Here creating the copy fails, while with a full disk the file is created and the writing
        // fails, hence the different inner message.
        QTest::newRow("folder read-only, picture attached: said, not named")
            << Arrangement::FolderReadOnly << Command::AttachPicture
            << QStringList{cannotCopy.arg(picture, u"Не удалось создать \"%F/flag.bmp\": "_s +
                                                       reason(EROFS))}
            << QString() << Outcome::NothingNamed;
        QTest::newRow("picture removed, its question shown: said, the box empty")
            << Arrangement::PictureRemoved << Command::ShowPrevious
            << QStringList{u"Файл рисунка \"flag.bmp\" не найден.\rПроверьте папку с тестом."_s}
            << QString() << Outcome::NoPicture;
        QTest::newRow("sound removed, its question shown: the sound line says so")
            << Arrangement::SoundRemoved << Command::ShowPrevious << QStringList() << QString()
            << Outcome::SoundMissing;
        QTest::newRow("shown picture removed, question printed: the box's picture goes")
            << Arrangement::ShownPictureRemoved << Command::PrintCurrent
            << QStringList{printNotice(u"Recording Writer"_s)} << QString()
            << Outcome::PrintedFromTheBox;
        QTest::newRow("disk full, picture attached: said, not named")
            << Arrangement::DiskFull << Command::AttachPicture
            << QStringList{cannotCopy.arg(picture, u"Не удалось записать \"%F/flag.bmp\": "_s +
                                                       reason(EFBIG))}
            << QString() << Outcome::NothingNamed;
        QTest::newRow("disk full, sound attached: said, not named")
            << Arrangement::DiskFull << Command::AttachSound
            << QStringList{cannotCopy.arg(sound, u"Не удалось записать \"%F/tone.wav\": "_s +
                                                     reason(EFBIG))}
            << QString() << Outcome::NothingNamed;
        // Unlike a save, attaching does not make the folder again: the copy fails with ENOENT.
        QTest::newRow("folder removed, picture attached: said, not named")
            << Arrangement::FolderRemoved << Command::AttachPicture
            << QStringList{cannotCopy.arg(picture, u"Не удалось создать \"%F/flag.bmp\": "_s +
                                                       reason(ENOENT))}
            << QString() << Outcome::NothingNamed;
    }

    void commandAfterTheFolderChanged_saysSoAndKeepsTheWork()
    {
        QFETCH(Arrangement, arrangement);
        QFETCH(Command, command);
        QFETCH(QStringList, notices);
        QFETCH(QString, error);
        QFETCH(Outcome, outcome);
        // Built before start, which takes the pointer; in the other rows it is null, which start
        // takes as no replacement for the usual file writing.
        if (arrangement == Arrangement::FolderReadOnly)
            m_readOnly =
                std::make_unique<FaultyFileWriting>(FaultyFileWriting::Step::CreateNew, EROFS);
        QVERIFY(m_editor.start(nullptr, m_readOnly.get()));
        arrange(arrangement);
        if (QTest::currentTestFailed())
            return;
        chooseFileFor(command);
        // %F is filled in only now because the start folder is new for each start, and folder()
        // depends on m_opened, which arrange has just set.
        for (const QString &notice : notices)
            m_editor.prompts().expectNotice(
                QString(notice).replace(u"%F"_s, QDir::toNativeSeparators(folder())));
        if (!error.isEmpty())
            m_editor.prompts().expectError(error);

        run(command);

        switch (outcome) {
        case Outcome::Saved:
            verifySaved();
            break;
        case Outcome::KeptUntilTheFolderIsBack:
            QCOMPARE(visibleScreen(), u"GroupBox5"_s);
            verifyCopyKeepsTheWork();
            // The file in the folder's place is taken away and an empty folder put there; the
            // second save comes without any new scripted prompt.
            QVERIFY(QFile::remove(folder()));
            QVERIFY(QDir().mkdir(folder()));
            m_editor.click(u"Button5"_s);
            verifySaved();
            break;
        case Outcome::Kept:
            QCOMPARE(visibleScreen(), u"GroupBox5"_s);
            verifyCopyKeepsTheWork();
            break;
        case Outcome::NoPicture:
            QCOMPARE(m_editor.control<QPushButton>(u"Button3"_s)->text(), u"Добавить"_s);
            QVERIFY(m_editor.control<QWidget>(u"Image2"_s)->isVisible());
            verifyCopyKeepsTheWork();
            break;
        case Outcome::SoundMissing:
            QCOMPARE(m_editor.control<QLabel>(u"Label2"_s)->text(),
                     u"Файл \"tone.wav\" не найден в папке \"Дроби\""_s);
            QCOMPARE(m_editor.control<QPushButton>(u"Button1"_s)->text(), u"Добавить"_s);
            verifyCopyKeepsTheWork();
            break;
        case Outcome::PrintedFromTheBox:
            // The file is already gone, so a picture in the document can only have come from the
            // box; the line with its name is still printed.
            QCOMPARE(m_editor.word().pictures().size(), 1);
            QVERIFY(m_editor.word().paragraphs().contains(u"Файл рисунка: flag.bmp"_s));
            break;
        case Outcome::NothingNamed: {
            const bool picture = command == Command::AttachPicture;
            QCOMPARE(m_editor.control<QPushButton>(picture ? u"Button3"_s : u"Button1"_s)->text(),
                     u"Добавить"_s);
            if (!picture)
                QCOMPARE(m_editor.control<QLabel>(u"Label2"_s)->text(), QString());
            // The question stored and saved names nothing.
            m_editor.click(u"BitBtn3"_s);
            m_editor.recovery().waitUntilWritten();
            const std::optional<Workflow::RecoveryState> state = Workflow::readRecoveryCopy(
                Workflow::RecoveryFolder(m_editor.recoveryFolder()).copyPath(folder()));
            QVERIFY(state);
            QVERIFY(state->questions.front().PictureFile.empty());
            QVERIFY(state->questions.front().SoundFile.empty());
            break;
        }
        }
    }
};

QTEST_MAIN(TestChangingFolder)
#include "tst_changingfolder.moc"
