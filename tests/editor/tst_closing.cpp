#include "editorfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString closeQuestion = u"Закрыть программу?"_s;
const QString closeUnsavedQuestion = u"Закрыть программу без сохранения?"_s;
const QString testName = u"Дроби"_s;

enum class Phase {
    StartUp,
    Named,
    // The save command has written the test.
    Saved,
    // An opened test is shown read-only.
    Viewing,
};

enum class Way { CloseBox, ExitCommand };

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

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

    // The phases that later commands reach are set on the model as those commands leave it.
    bool enter(Phase phase)
    {
        if (phase == Phase::StartUp)
            return true;
        if (!m_editor.nameTest(testName))
            return false;
        if (phase == Phase::Saved) {
            m_editor.form().model().TestSaved = 1;
            return writeFile(testFile(), "scrambled test");
        }
        if (phase == Phase::Viewing)
            m_editor.form().model().ViewMode = 1;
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
        QCOMPARE(m_editor.form().isVisible(), !closes);
    }

    void refusedClosing_changesNothing_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<QString>("question");
        QTest::newRow("named, unsaved") << Phase::Named << closeUnsavedQuestion;
        QTest::newRow("saved") << Phase::Saved << closeQuestion;
    }

    void refusedClosing_changesNothing()
    {
        QFETCH(Phase, phase);
        QFETCH(QString, question);
        QVERIFY(enter(phase));
        const QByteArray content = [this] {
            QFile file(testFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        }();
        const TestModel before = m_editor.form().model();
        m_editor.prompts().expectQuestion(question, Prompts::Answer::No);
        m_editor.form().close();

        QVERIFY(m_editor.form().isVisible());
        QFile file(testFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(QDir::currentPath(), testFolder());
        const TestModel &after = m_editor.form().model();
        QCOMPARE(after.TestDir, before.TestDir);
        QCOMPARE(after.TestName, before.TestName);
        QCOMPARE(after.QuestionCount, before.QuestionCount);
        QCOMPARE(after.TestSaved, before.TestSaved);
    }

    void closingRightAfterStartUp_deletesNothing()
    {
        // Files that only look like a test's: the clean-up deletes what the naming step made.
        QVERIFY(writeFile(m_editor.inStart(testName + u".kvz"_s), {}));
        QVERIFY(QDir(m_editor.startDir()).mkdir(testName));
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QCOMPARE(entriesOf(m_editor.startDir()), QStringList({testName, testName + u".kvz"_s}));
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
    }

    void closingUnsavedTest_cleansUpWhatTheNamingStepMade_data()
    {
        QTest::addColumn<QString>("mediaFile");
        QTest::addColumn<QByteArray>("testFileContent");
        QTest::addColumn<QStringList>("folderLeft");
        QTest::newRow("empty test file: file and folder go")
            << QString() << QByteArray() << QStringList();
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
        if (!mediaFile.isEmpty())
            QVERIFY(writeFile(QDir(testFolder()).filePath(mediaFile), "BM picture"));
        if (!testFileContent.isEmpty())
            QVERIFY(writeFile(testFile(), testFileContent));
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
        if (folderLeft.isEmpty()) {
            QVERIFY(entriesOf(m_editor.startDir()).isEmpty());
        } else {
            QCOMPARE(entriesOf(testFolder()), folderLeft);
        }
        if (!testFileContent.isEmpty()) {
            QFile file(testFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), testFileContent);
        }
    }

    void closingSavedOrViewedTest_deletesNothing_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::newRow("saved") << Phase::Saved;
        QTest::newRow("viewing") << Phase::Viewing;
    }

    void closingSavedOrViewedTest_deletesNothing()
    {
        QFETCH(Phase, phase);
        QVERIFY(enter(phase));
        // Even an empty test file stays: nothing is cleaned up after this question.
        QVERIFY(writeFile(testFile(), {}));
        m_editor.prompts().expectQuestion(closeQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QCOMPARE(entriesOf(testFolder()), QStringList{testName + u".kvz"_s});
    }

    void confirmedName_makesTheTestUnsavedAgain()
    {
        // As a save of the test before would have left it.
        m_editor.form().model().TestSaved = 1;
        QVERIFY(m_editor.nameTest(testName));
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        QVERIFY(entriesOf(m_editor.startDir()).isEmpty());
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
