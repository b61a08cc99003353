/*
 * Kills an editor running in a process of its own and checks that the next editor restores its
 * work and that a save then removes the recovery copy. The child writes into a temporary home
 * until the copy on disk holds the expected work, and only then gets SIGKILL. The fixture's
 * editor, in this process, starts on the same recovery folder, accepts the offer, steps back
 * through the questions, finishes the test and saves it.
 */
#include "editorfixture.h"
#include "finishedtest.h"
#include "killededitor.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The editor started with nothing offered takes a moment to type its questions.
constexpr int workTimeout = 30000;

} // namespace

class TestKilledEditor : public QObject
{
    Q_OBJECT

private:
    // There is no init() here: the test starts this editor itself, once the child is dead.
    EditorFixture m_editor;

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void cleanup() { m_editor.finish(); }

    void killedMidWork_nextStartRestoresItAndASaveRemovesTheCopy()
    {
        QTemporaryDir home;
        const QString startDir = home.filePath(u"start"_s);
        QVERIFY(QDir().mkpath(startDir));
        const QString testDir = startDir + u'/' + KilledEditor::testName;
        // Where the editor keeps the user's state: $XDG_DATA_HOME/kvizory.
        const QString recoveryFolder = home.filePath(u"data/kvizory/recovery"_s);
        // The copy's path is worked out from the test's folder, so both editors have to mean the
        // same testDir.
        const QString copy = Workflow::RecoveryFolder(recoveryFolder).copyPath(testDir);

        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Sends the child's state into the temporary home, away from the real user's data.
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        editor.setProcessEnvironment(environment);
        editor.setWorkingDirectory(startDir);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral(KVIZORY_DRIVEN), {});
        QVERIFY(editor.waitForStarted());
        // The copy may not exist yet or may hold less, so this is polled until the fourth
        // question's text, typed but not stored, has arrived too.
        const auto workCopied = [&] {
            const std::optional<Workflow::RecoveryState> state = Workflow::readRecoveryCopy(copy);
            return state && state->questions.size() == 4 &&
                   state->screen.QuestionText == toCp1251(KilledEditor::unstoredText);
        };
        // A child that has exited ends the wait early, and the next line tells that case from
        // success.
        QTRY_VERIFY_WITH_TIMEOUT(workCopied() || editor.state() == QProcess::NotRunning,
                                 workTimeout);
        QCOMPARE(editor.state(), QProcess::Running);
        // SIGKILL cannot be caught, so the child gets no chance to tidy up its copy or lock.
        QCOMPARE(::kill(pid_t(editor.processId()), SIGKILL), 0);
        QVERIFY(editor.waitForFinished());
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
        // What the dead editor left: its copy and the lock no live editor holds.
        QVERIFY(QFile::exists(copy + u".lock"_s));

        // Read after the child's death, when the saved time quoted in the question below can no
        // longer change.
        const std::optional<Workflow::RecoveryState> left = Workflow::readRecoveryCopy(copy);
        QVERIFY(left);
        m_editor.prompts().expectQuestion(
            u"Найден несохраненный тест «Выживший» (4 вопросов), сохраненный %1 %2.\r"
            u"Восстановить его?"_s.arg(left->savedAt.toString(u"dd.MM.yyyy"_s),
                                       left->savedAt.toString(u"hh:mm"_s)),
            Prompts::Answer::Yes);
        QVERIFY(m_editor.startOnRecoveryFolder(recoveryFolder));
        QCOMPARE(QDir::currentPath(), testDir);
        QCOMPARE(m_editor.control<QWidget>(u"RxLabel3"_s)->property("text").toString(), u"4"_s);
        QCOMPARE(m_editor.shownText(), KilledEditor::unstoredText);
        m_editor.typeQuestion(KilledEditor::unstoredText, {u"да"_s, u"нет"_s}, {2});
        // Steps back from question 4: numbers 3, 2 and 1 are compared with list entries 2, 1 and
        // 0.
        for (qsizetype number = 3; number >= 1; --number) {
            m_editor.click(u"BitBtn1"_s);
            QCOMPARE(m_editor.shownText(), KilledEditor::storedQuestions.at(number - 1));
            QCOMPARE(m_editor.shownOptions(), (QStringList{u"да"_s, u"нет"_s}));
            QCOMPARE(m_editor.shownMarks(), QList<int>{1});
        }

        m_editor.click(u"Button6"_s);
        FinishedTest::enterCriteria(m_editor, u"4"_s, u"3"_s, u"2"_s);
        m_editor.click(u"Button5"_s);
        QVERIFY(m_editor.control<QWidget>(u"Panel1"_s)->isVisible());
        // Lets pending recovery work end first, so that the check below does not depend on timing.
        m_editor.recovery().waitUntilWritten();
        QVERIFY(!QFile::exists(copy));

        TestModel saved;
        QVERIFY(ReadTestFile(testDir + u'/' + KilledEditor::testName + u".kvz"_s, saved).isRead());
        QCOMPARE(saved.QuestionCount, 4);
        // Questions are counted from one here: with four of them, at(4) is the last. Its Correct2
        // is 1 because the typing above marked answer {2}.
        QCOMPARE(saved.Questions.at(4).QuestionText, toCp1251(KilledEditor::unstoredText));
        QCOMPARE(saved.Questions.at(4).Correct2, 1);
    }
};

QTEST_MAIN(TestKilledEditor)
#include "tst_killededitor.moc"
