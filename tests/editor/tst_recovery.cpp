/*
 * Checks the recovery copy of an unsaved test through a running editor: when it is written, which
 * endings of the work remove it, and what the next start offers. The copy is read back with
 * Workflow::readRecoveryCopy and compared with what was typed. The start-up cases first call
 * leaveUnsavedTest(), which plays a crash, and then start the editor again on the same recovery
 * folder, m_state. They register the expected questions beforehand, since these come up during the
 * start. cleanup() stops the editor, then removes the recovery folder and the folders left behind.
 */
#include "editorfixture.h"
#include "finishedtest.h"
#include "testbuilders.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Workflow::RecoveryState;

namespace {

const QString testName = u"Дроби"_s;
const QString closeUnsaved = u"Закрыть программу без сохранения?"_s;
const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;
// Typing reaches the copy within the editor's few seconds.
constexpr int typingCopyTimeout = 6000;

// Builds the exact offer, with the time cut to the minute. The number of questions includes the
// one on screen: a test with one stored and one started question is offered as 2.
QString offerOf(const QString &name, int questions, const QDateTime &savedAt)
{
    return u"Найден несохраненный тест «%1» (%2 вопросов), сохраненный %3 %4.\rВосстановить его?"_s
        .arg(name)
        .arg(questions)
        .arg(savedAt.toString(u"dd.MM.yyyy"_s), savedAt.toString(u"hh:mm"_s));
}

// How the work on the finished test ends; the Confirmed and Refused pairs differ only in the
// answer given to the same question.
enum class Ending {
    Saved,
    CloseConfirmed,
    CloseRefused,
    NewTestConfirmed,
    NewTestRefused,
    OpenConfirmed,
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestRecovery : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;
    // The recovery folder that outlives one start of the editor, as the user's does.
    std::unique_ptr<QTemporaryDir> m_state;
    // Start folders of editors that died, with their test folders.
    QStringList m_leftFolders;

    QString testFolder() const { return m_editor.inStart(testName); }
    QString copyPath() const
    {
        return Workflow::RecoveryFolder(m_editor.recoveryFolder()).copyPath(testFolder());
    }
    // Reads the file anew on each call and gives nothing when there is no copy. Cases that use ->
    // on the result rely on a copy having been made by then.
    std::optional<RecoveryState> writtenCopy()
    {
        m_editor.recovery().waitUntilWritten();
        return Workflow::readRecoveryCopy(copyPath());
    }
    void click(const QString &name) { m_editor.click(name); }
    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }

    // A named test with one question stored and the second typed, not stored: the state a
    // crash would leave. The editor is gone afterwards, as after a crash, and its copy stays.
    QString leaveUnsavedTest()
    {
        if (!m_editor.startOnRecoveryFolder(m_state->path()) || !m_editor.nameTest(testName))
            return {};
        m_editor.typeQuestion(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s}, {1});
        click(u"BitBtn2"_s);
        // The line break in the text and the blank second option are there to be found again after
        // the recovery.
        m_editor.typeQuestion(u"Сколько будет\n2/3 - 1/3?"_s, {u"1/3"_s, {}, u"1"_s}, {1, 3});
        // Kept now because testFolder() asks the editor, which is finished before the return.
        const QString folder = testFolder();
        // A copy exists already, made when the first question was stored, so its presence proves
        // nothing. The text length does: the question now on screen was blank then and has 24
        // characters once the typing is copied.
        const bool typingCopied = QTest::qWaitFor(
            [this] {
                const std::optional<RecoveryState> copy = writtenCopy();
                return copy && copy->screen.QuestionText.size() > 10;
            },
            typingCopyTimeout);
        // The start folder has to outlive finish(), since the test to recover lies in it; its path
        // is noted so that cleanup() can remove it.
        m_editor.keepStartFolder();
        m_leftFolders.append(m_editor.startDir());
        m_editor.finish();
        return typingCopied ? folder : QString();
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init()
    {
        m_state = std::make_unique<QTemporaryDir>();
        QVERIFY(m_state->isValid());
    }
    void cleanup()
    {
        // The editor goes first, so that it does not run on a recovery folder that is being
        // deleted.
        m_editor.finish();
        m_state.reset();
        for (const QString &folder : std::exchange(m_leftFolders, {}))
            QDir(folder).removeRecursively();
    }

    void typing_reachesTheCopyWithinSeconds()
    {
        QVERIFY(m_editor.start());
        QVERIFY(m_editor.nameTest(testName));
        // Naming the test alone makes no copy, so the one that turns up below comes from the
        // typing.
        QVERIFY(!writtenCopy());
        m_editor.typeQuestion(u"Сколько?"_s, {u"да"_s, u"нет"_s}, {2});
        QTRY_VERIFY_WITH_TIMEOUT(writtenCopy(), typingCopyTimeout);
        QCOMPARE(writtenCopy()->screen.QuestionText, toCp1251(u"Сколько?"));
        // Tick 2 sets the second of the five flags. On the screen part of the copy, marks are kept
        // apart from the options, while a stored question carries the mark in its text, as "нет#"
        // below shows.
        QCOMPARE(writtenCopy()->screen.Marks, (std::array{false, true, false, false, false}));
        QVERIFY(QDir(testFolder()).entryList(QDir::Files) == QStringList{testName + u".kvz"_s});

        // Grading texts typed after the finishing command are copied the same way.
        click(u"Button6"_s);
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"1"_s, u"0"_s, u"2,5"_s);
        QTRY_VERIFY_WITH_TIMEOUT(writtenCopy()->shownCriteria.Time == "2,5", typingCopyTimeout);
        QCOMPARE(writtenCopy()->questions.size(), 1u);
        QCOMPARE(writtenCopy()->questions.front().Answer2, toCp1251(u"нет#"));
    }

    void eachStep_isInTheCopyAtOnce()
    {
        QVERIFY(m_editor.start());
        QVERIFY(m_editor.nameTest(testName));
        m_editor.typeQuestion(u"первый"_s, {u"да"_s, u"нет"_s}, {1});
        click(u"BitBtn2"_s);
        // Checked right after the click, with no retry: steps are to be copied at once, unlike
        // typing. The two questions are the stored one and the blank one just appended.
        QCOMPARE(writtenCopy()->questions.size(), 2u);
        QCOMPARE(writtenCopy()->questions.front().QuestionText, toCp1251(u"первый"));
        QCOMPARE(writtenCopy()->CurrentQuestion, 2);

        m_editor.typeQuestion(u"второй"_s, {u"а"_s, u"б"_s}, {2});
        click(u"BitBtn1"_s);
        QCOMPARE(writtenCopy()->questions.back().QuestionText, toCp1251(u"второй"));
        QCOMPARE(writtenCopy()->CurrentQuestion, 1);

        m_editor.typeQuestion(u"первый, исправлен"_s, {u"да"_s, u"нет"_s}, {1});
        click(u"BitBtn3"_s);
        QCOMPARE(writtenCopy()->questions.front().QuestionText, toCp1251(u"первый, исправлен"));

        // The finishing command's exclusion moves the questions after the one it removes.
        click(u"BitBtn2"_s);
        // From question 2 this appends a blank question 3. That one is filled, question 2 is
        // stored without its tick on the way back, and question 1 is on screen when the finishing
        // command asks about number 2.
        click(u"BitBtn2"_s);
        m_editor.typeQuestion(u"третий"_s, {u"да"_s, u"нет"_s}, {1});
        click(u"BitBtn1"_s);
        m_editor.typeQuestion(u"второй"_s, {u"а"_s, u"б"_s});
        // Going back stores the question as it is, complete or not.
        click(u"BitBtn1"_s);
        m_editor.prompts().expectQuestion(u"Вопрос №2 заполнен неверно\rИсключить его из теста?"_s,
                                          Prompts::Answer::Yes);
        click(u"Button6"_s);
        QCOMPARE(writtenCopy()->questions.size(), 2u);
        QCOMPARE(writtenCopy()->questions.back().QuestionText, toCp1251(u"третий"));
    }

    void endOfTheWork_decidesWhetherTheCopyStays_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("copyStays");
        QTest::newRow("saved: gone") << Ending::Saved << false;
        QTest::newRow("closing, Yes: gone") << Ending::CloseConfirmed << false;
        QTest::newRow("closing, No: stays") << Ending::CloseRefused << true;
        QTest::newRow("new test, Yes: gone") << Ending::NewTestConfirmed << false;
        QTest::newRow("new test, No: stays") << Ending::NewTestRefused << true;
        QTest::newRow("open, Yes: gone") << Ending::OpenConfirmed << false;
    }

    void endOfTheWork_decidesWhetherTheCopyStays()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, copyStays);
        QVERIFY(m_editor.start());
        QVERIFY(FinishedTest::finish(m_editor, testName, {u"один"_s, u"два"_s}));
        // The copy must be there before the ending, or its absence afterwards would show nothing.
        QVERIFY(writtenCopy());
        switch (ending) {
        case Ending::Saved:
            FinishedTest::enterCriteria(m_editor, u"2"_s, u"1"_s, u"0"_s);
            click(u"Button5"_s);
            QVERIFY(control<QWidget>(u"Panel1"_s)->isVisible());
            break;
        case Ending::CloseConfirmed:
        case Ending::CloseRefused:
            m_editor.prompts().expectQuestion(closeUnsaved, ending == Ending::CloseConfirmed
                                                                ? Prompts::Answer::Yes
                                                                : Prompts::Answer::No);
            m_editor.form().close();
            break;
        case Ending::NewTestConfirmed:
        case Ending::NewTestRefused:
            m_editor.prompts().expectQuestion(newTestQuestion, ending == Ending::NewTestConfirmed
                                                                   ? Prompts::Answer::Yes
                                                                   : Prompts::Answer::No);
            // Finishing the test has disabled this action, and trigger() does nothing on a
            // disabled one.
            control<QAction>(u"N8"_s)->setEnabled(true);
            control<QAction>(u"N8"_s)->trigger();
            break;
        case Ending::OpenConfirmed:
            m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
            m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, QString());
            control<QAction>(u"N3"_s)->setEnabled(true);
            control<QAction>(u"N3"_s)->trigger();
            break;
        }
        // The first check alone would also accept a file that is still there but does not read;
        // the second makes sure that the file itself is gone or kept.
        QCOMPARE(writtenCopy().has_value(), copyStays);
        QCOMPARE(QFile::exists(copyPath()), copyStays);
    }

    void startUp_yes_showsTheQuestionScreenAsItWas()
    {
        const QString folder = leaveUnsavedTest();
        QVERIFY(!folder.isEmpty());
        // The offer names the moment the copy was saved, so it is read from the file the dead
        // editor left, before a new editor can touch it.
        const std::optional<RecoveryState> left =
            Workflow::readRecoveryCopy(Workflow::RecoveryFolder(m_state->path()).copyPath(folder));
        QVERIFY(left);
        m_editor.prompts().expectQuestion(offerOf(testName, 2, left->savedAt),
                                          Prompts::Answer::Yes);
        QVERIFY(m_editor.startOnRecoveryFolder(m_state->path()));

        QVERIFY(!control<QWidget>(u"GroupBox6"_s)->isVisible());
        QVERIFY(control<QWidget>(u"GroupBox1"_s)->isVisible());
        QCOMPARE(control<QWidget>(u"RxLabel2"_s)->property("text").toString(), testName);
        QCOMPARE(control<QWidget>(u"RxLabel3"_s)->property("text").toString(), u"2"_s);
        QCOMPARE(m_editor.shownText(), u"Сколько будет\n2/3 - 1/3?"_s);
        QCOMPARE(m_editor.shownOptions(), (QStringList{u"1/3"_s, {}, u"1"_s}));
        QCOMPARE(m_editor.shownMarks(), (QList<int>{1, 3}));
        // The folder of the recovered test becomes the current one, so the work goes on where its
        // files are.
        QCOMPARE(QDir::currentPath(), folder);
        QVERIFY(control<QWidget>(u"BitBtn1"_s)->isEnabled());

        click(u"BitBtn1"_s);
        QCOMPARE(m_editor.shownText(), u"1/2 + 1/4 = ?"_s);
        QCOMPARE(m_editor.shownMarks(), QList<int>{1});
        // Not saved: closing asks as for any unsaved test.
        m_editor.prompts().expectQuestion(closeUnsaved, Prompts::Answer::No);
        m_editor.form().close();
    }

    void startUp_no_removesTheCopyAndStartsAsUsual()
    {
        const QString folder = leaveUnsavedTest();
        QVERIFY(!folder.isEmpty());
        const QString copy = Workflow::RecoveryFolder(m_state->path()).copyPath(folder);
        // savedAt is read before the start because answering No removes the copy.
        m_editor.prompts().expectQuestion(
            offerOf(testName, 2, Workflow::readRecoveryCopy(copy)->savedAt), Prompts::Answer::No);
        QVERIFY(m_editor.startOnRecoveryFolder(m_state->path()));
        QVERIFY(control<QWidget>(u"GroupBox6"_s)->isVisible());
        QVERIFY(!QFile::exists(copy));
    }

    void startUp_severalCopies_newestOfferedFirst()
    {
        const QString older = leaveUnsavedTest();
        QVERIFY(!older.isEmpty());
        const Workflow::RecoveryFolder recovery(m_state->path());
        QFile(recovery.copyPath(older))
            .setFileTime(QDateTime::currentDateTime().addSecs(-600),
                         QFileDevice::FileModificationTime);
        // The editor that makes the second copy is offered the first; closing the question
        // keeps it for the next start.
        m_editor.prompts().expectQuestion(
            offerOf(testName, 2, Workflow::readRecoveryCopy(recovery.copyPath(older))->savedAt),
            Prompts::Answer::Closed);
        // This start brings up the offer registered above. The new test gets a start folder of its
        // own, so the second copy lies beside the first although both tests have the same name.
        const QString newer = leaveUnsavedTest();
        QVERIFY(!newer.isEmpty());
        QVERIFY(newer != older);

        // The offers come one after another. No to the newer test removes its copy and leads on to
        // the older one, which Yes then recovers.
        m_editor.prompts().expectQuestion(
            offerOf(testName, 2, Workflow::readRecoveryCopy(recovery.copyPath(newer))->savedAt),
            Prompts::Answer::No);
        m_editor.prompts().expectQuestion(
            offerOf(testName, 2, Workflow::readRecoveryCopy(recovery.copyPath(older))->savedAt),
            Prompts::Answer::Yes);
        QVERIFY(m_editor.startOnRecoveryFolder(m_state->path()));
        QCOMPARE(QDir::currentPath(), older);
        QVERIFY(!QFile::exists(recovery.copyPath(newer)));
        // Recovering does not use the copy up: the test is still unsaved, so its copy stays.
        QVERIFY(QFile::exists(recovery.copyPath(older)));
    }

    void startUp_copyOfAGoneFolderOrUnreadable_isSetAsideWithANotice_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("its test folder removed") << true;
        QTest::newRow("a copy that does not read") << false;
    }

    void startUp_copyOfAGoneFolderOrUnreadable_isSetAsideWithANotice()
    {
        QFETCH(bool, folderGone);
        const QString folder = leaveUnsavedTest();
        QVERIFY(!folder.isEmpty());
        const QString copy = Workflow::RecoveryFolder(m_state->path()).copyPath(folder);
        if (folderGone) {
            QVERIFY(QDir(folder).removeRecursively());
        } else {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Cut short in the middle of the JSON object, the file can no longer be parsed.
            file.write("{\"version\":1,");
        }
        // Worked out after the damage, because rewriting the file changes its modification time,
        // which is part of the new name, and before the start, which moves the file away. The name
        // is the copy's base name, a dash, the time to the second and .json.
        const QString asidePath = m_state->filePath(
            u"set-aside/"_s + QFileInfo(copy).completeBaseName() + u'-' +
            QFileInfo(copy).lastModified().toString(u"yyyyMMdd-hhmmss"_s) + u".json"_s);
        m_editor.prompts().expectNotice(
            folderGone
                ? u"Папка несохраненного теста «Дроби» не найдена:\r%1\rКопия теста лежит "
                  u"в файле:\r%2"_s.arg(folder, asidePath)
                : u"Копию несохраненного теста не удалось прочитать. Она лежит в файле:\r%1"_s.arg(
                      asidePath));
        QVERIFY(m_editor.startOnRecoveryFolder(m_state->path()));
        QVERIFY(QFile::exists(asidePath));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(control<QWidget>(u"GroupBox6"_s)->isVisible());
    }

    void startUp_copyHeldByAnotherEditor_isNeitherOfferedNorWritten()
    {
        const QString folder = leaveUnsavedTest();
        QVERIFY(!folder.isEmpty());
        const QString copy = Workflow::RecoveryFolder(m_state->path()).copyPath(folder);
        const QByteArray before = [&] {
            QFile file(copy);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Held to the end of the case by the unique_ptr: while the lock exists, the copy counts as
        // in use by another editor. Releasing it early would let the start below offer the test.
        const std::unique_ptr<QLockFile> otherEditor = Workflow::lockRecoveryCopy(copy);
        QVERIFY(otherEditor);

        QVERIFY(m_editor.startOnRecoveryFolder(m_state->path()));
        QVERIFY(control<QWidget>(u"GroupBox6"_s)->isVisible());
        // The same folder opened for editing here leaves the other editor's copy alone.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, QString());
        control<QAction>(u"N3"_s)->trigger();
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Byte for byte the same: neither the start nor the open command has rewritten or removed
        // the copy.
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
