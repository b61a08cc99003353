/*
 * Closes the editor in different states of its work and checks the question it asks, whether the
 * window goes, and what is left on disk. init starts a fresh editor for each test or row; enter
 * brings it to one of four phases and close then uses the close box or the exit command. The
 * question is scripted beforehand, because it is asked inside that call. Closing an unsaved test
 * on Yes also clears away what naming it had made, while a saved or opened one leaves the files
 * alone. The later tests look at those files and at the current directory.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "finishedtest.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString closeQuestion = u"Закрыть программу?"_s;
const QString closeUnsavedQuestion = u"Закрыть программу без сохранения?"_s;
const QString testName = u"Дроби"_s;

// StartUp and Named lead to the question about closing without saving, Saved and Viewing to the
// plain one.
enum class Phase {
    StartUp,
    Named,
    // The save command has written the test.
    Saved,
    // A named test, then a test opened read-only.
    Viewing,
};

enum class Way { CloseBox, ExitCommand };

} // namespace

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Prompts::Answer)

class TestClosing : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    QString testFolder() const { return m_editor.inStart(testName); }
    QString testFile() const { return QDir(testFolder()).filePath(testName + u".kvz"_s); }

    // Starts from the state init leaves and reports a failed step as false, so that the caller's
    // QVERIFY stops the test. Saved does its own naming, and Viewing goes on from a named test.
    bool enter(Phase phase)
    {
        if (phase == Phase::StartUp)
            return true;
        if (phase == Phase::Saved)
            return FinishedTest::saveNewTest(m_editor, testName);
        if (!m_editor.nameTest(testName))
            return false;
        if (phase == Phase::Viewing) {
            // The opened file lies beside the named test's folder, not in it, so what happens to
            // each on closing can be told apart.
            const QString opened = m_editor.inStart(u"Открытый.kvz"_s);
            if (!WriteTestFile(opened, testOf("Открытый", {question("?", {"да#", "нет"}, "1")})).ok)
                return false;
            m_editor.prompts().expectQuestion(
                u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
                Prompts::Answer::Yes);
            m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, opened);
            m_editor.control<QAction>(u"N3"_s)->trigger();
        }
        return true;
    }

    void close(Way way)
    {
        if (way == Way::ExitCommand)
            m_editor.control<QAction>(u"N7"_s)->trigger();
        else
            m_editor.form().close();
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void closing_asksByPhaseAndOnlyYesCloses_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("question");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closes");
        // Crossing the tables gives 4 × 3 = 12 rows for the close box and 4 × 2 = 8 for the exit
        // command, 20 in all.
        const struct
        {
            const char *tag;
            Phase phase;
            QString question;
        } phases[] = {
            {"start-up", Phase::StartUp, closeUnsavedQuestion},
            {"named, unsaved", Phase::Named, closeUnsavedQuestion},
            {"saved", Phase::Saved, closeQuestion},
            {"viewing", Phase::Viewing, closeQuestion},
        };
        const struct
        {
            const char *tag;
            Prompts::Answer answer;
            bool closes;
        } answers[] = {
            {"Yes", Prompts::Answer::Yes, true},
            {"No", Prompts::Answer::No, false},
            {"close box", Prompts::Answer::Closed, false},
        };
        for (const auto &phase : phases) {
            for (const auto &answer : answers) {
                QTest::addRow("%s, close box, %s", phase.tag, answer.tag)
                    << phase.phase << Way::CloseBox << phase.question << answer.answer
                    << answer.closes;
            }
            QTest::addRow("%s, exit command, Yes", phase.tag)
                << phase.phase << Way::ExitCommand << phase.question << Prompts::Answer::Yes
                << true;
            QTest::addRow("%s, exit command, No", phase.tag)
                << phase.phase << Way::ExitCommand << phase.question << Prompts::Answer::No
                << false;
        }
    }

    void closing_asksByPhaseAndOnlyYesCloses()
    {
        QFETCH(Phase, phase);
        QFETCH(Way, way);
        QFETCH(QString, question);
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closes);
        QVERIFY(enter(phase));
        m_editor.prompts().expectQuestion(question, answer);
        close(way);
        // A closed window is hidden but the form object lives on until finish, so it can still be
        // asked.
        QCOMPARE(m_editor.form().isVisible(), !closes);
    }

    void refusedClosing_keepsTheTestOnScreenAndItsFiles()
    {
        QVERIFY(m_editor.nameTest(testName));
        auto *memo = m_editor.control<QPlainTextEdit>(u"Memo1"_s);
        memo->setFocus();
        // The text is only typed, not stored as a question, so the refusal must leave the boxes
        // themselves untouched.
        EditorFixture::type(memo, u"Сколько будет 1/2 + 1/4?"_s);
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::No);
        m_editor.form().close();

        QVERIFY(m_editor.form().isVisible());
        QCOMPARE(readFile(testFile()), QByteArray());
        // Naming a test makes its folder the current directory; a refused closing must not go back
        // to the start folder.
        QCOMPARE(QDir::currentPath(), testFolder());
        QCOMPARE(memo->toPlainText(), u"Сколько будет 1/2 + 1/4?"_s);
        QCOMPARE(m_editor.control<QLabel>(u"RxLabel2"_s)->text(), testName);

        // Still unsaved: asking again asks the same and cleans up on Yes.
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();
        QVERIFY(!m_editor.form().isVisible());
        // Both the empty test file and its folder are gone, so nothing is left of the naming step.
        QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
    }

    void closingRightAfterStartUp_deletesNothing()
    {
        // Files that only look like a test's: the clean-up deletes what the naming step made.
        QVERIFY(writeFile(m_editor.inStart(testName + u".kvz"_s), {}));
        QVERIFY(QDir(m_editor.startDir()).mkdir(testName));
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QCOMPARE(EditorFixture::entriesOf(m_editor.startDir()),
                 QStringList({testName, testName + u".kvz"_s}));
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
    }

    void closingUnsavedTest_cleansUpWhatTheNamingStepMade_data()
    {
        QTest::addColumn<QString>("mediaFile");
        QTest::addColumn<QByteArray>("testFileContent");
        // An empty folderLeft means that the folder itself is gone, not that it stays empty.
        QTest::addColumn<QStringList>("folderLeft");
        QTest::newRow("empty test file: file and folder go")
            << QString() << QByteArray() << QStringList();
        // The empty test file goes here too, but a folder that still holds something is kept.
        QTest::newRow("attached picture: the folder stays with it")
            << u"рисунок.bmp"_s << QByteArray() << QStringList{u"рисунок.bmp"_s};
        QTest::newRow("test file written once: it stays")
            << QString() << QByteArray("scrambled test") << QStringList{testName + u".kvz"_s};
    }

    void closingUnsavedTest_cleansUpWhatTheNamingStepMade()
    {
        QFETCH(QString, mediaFile);
        QFETCH(QByteArray, testFileContent);
        QFETCH(QStringList, folderLeft);
        QVERIFY(m_editor.nameTest(testName));
        // The files are written past the editor, so its clean-up can know of them only from the
        // disk.
        if (!mediaFile.isEmpty())
            QVERIFY(writeFile(QDir(testFolder()).filePath(mediaFile), "BM picture"));
        if (!testFileContent.isEmpty())
            QVERIFY(writeFile(testFile(), testFileContent));
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
        // With nothing expected to be left, the start folder must be empty, which covers both the
        // test file and its folder.
        if (folderLeft.isEmpty()) {
            QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
        } else {
            QCOMPARE(EditorFixture::entriesOf(testFolder()), folderLeft);
        }
        // The file must stay byte for byte, not merely by name.
        if (!testFileContent.isEmpty())
            QCOMPARE(readFile(testFile()), testFileContent);
    }

    void refusedClosingOfASavedTest_keepsItsPanelAndItsFile()
    {
        QVERIFY(enter(Phase::Saved));
        const QByteArray saved = readFile(testFile());
        // An empty file would make the later comparison pass without proving anything.
        QVERIFY(!saved.isEmpty());
        m_editor.prompts().expectQuestion(closeQuestion, Prompts::Answer::No);
        m_editor.form().close();

        QVERIFY(m_editor.form().isVisible());
        QVERIFY(m_editor.control<QWidget>(u"Panel1"_s)->isVisible());
        QCOMPARE(readFile(testFile()), saved);
        QCOMPARE(QDir::currentPath(), testFolder());
        QCOMPARE(m_editor.control<QLabel>(u"RxLabel2"_s)->text(), testName);
    }

    void closingSavedTest_deletesNothing()
    {
        QVERIFY(enter(Phase::Saved));
        // Even an empty test file stays: nothing is cleaned up after this question.
        QVERIFY(writeFile(testFile(), {}));
        m_editor.prompts().expectQuestion(closeQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        // The only entry is the file emptied above: in the unsaved phase the same empty file and
        // its folder would have gone.
        QCOMPARE(EditorFixture::entriesOf(testFolder()), QStringList{testName + u".kvz"_s});
    }

    void closingAnOpenedTest_deletesNothing()
    {
        QVERIFY(enter(Phase::Viewing));
        m_editor.prompts().expectQuestion(closeQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        // The first test was named but not saved and its file is empty, yet it stays: the phase at
        // closing decides, and that is now viewing.
        QCOMPARE(EditorFixture::entriesOf(testFolder()), QStringList{testName + u".kvz"_s});
        QVERIFY(QFileInfo(m_editor.inStart(u"Открытый.kvz"_s)).isFile());
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
