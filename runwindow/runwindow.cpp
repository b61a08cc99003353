/*
 * Takes one pupil through a test on three screens: start, question and result. openRunWindow loads
 * the test and builds the window, startClicked begins the session, and nextClicked hands over each
 * answer, whether the pupil clicked or the countdown ran out. The attempt is written by finish()
 * after the last question, or by closeEvent when the pupil breaks off. The session's state decides
 * what each handler may do.
 */
#include "runwindow/runwindow.h"

#include "platform/prompts.h"
#include "platform/soundplayer.h"
#include "runner/attemptfile.h"
#include "runner/loadedtest.h"
#include "runner/resultsfolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

// Q_INIT_RESOURCE may not stand inside a namespace, not even an anonymous one.
static void loadRunWindowResources()
{
    Q_INIT_RESOURCE(runwindow);
}

// The session keeps a reference to m_test, so it is given the member and not the parameter, which
// has been moved from.
RunWindow::RunWindow(LoadedTest test, const QString &resultsFolder, const RunServices &services,
                     QWidget *parent)
    : QMainWindow(parent), m_test(std::move(test)), m_resultsFolder(resultsFolder),
      m_services(services), m_session(m_test, services.clock)
{
    // Has to come before the icon below is loaded from the resources.
    loadRunWindowResources();
    setWindowTitle(u"%1 — Квизорий"_s.arg(m_test.title()));
    setWindowIcon(QIcon(u":/runwindow/kvizory-run.svg"_s));
    // Larger than the editor's: the pupils read it from their seats.
    QFont readable = font();
    // A font sized in pixels reports -1 points, and so gets 12 as well.
    readable.setPointSize(qMax(readable.pointSize(), 12));
    setFont(readable);

    m_screens = new QStackedWidget(this);
    setCentralWidget(m_screens);
    createStartScreen();
    createQuestionScreen();
    createResultScreen();

    m_countdownTimer = new QTimer(this);
    // Five times a second, so that the shown seconds change without a visible lag and an expired
    // question is soon noticed.
    m_countdownTimer->setInterval(200);
    connect(m_countdownTimer, &QTimer::timeout, this, &RunWindow::updateCountdown);

    m_screens->setCurrentWidget(m_startScreen);
    m_pupilName->setFocus();
    resize(800, 600);
}

void RunWindow::closeEvent(QCloseEvent *event)
{
    // Before the start there is nothing to keep, and after the end the attempt has been dealt
    // with, so the window closes without asking.
    if (m_session.state() != Session::State::Running) {
        m_services.sound.close();
        event->accept();
        return;
    }
    const Prompts::Answer answer =
        m_services.prompts.question(u"Прервать тест? Результат будет записан как незаконченный."_s);
    // The time may have run out to the end of the test while the question was open: the
    // finished attempt is written already.
    if (m_session.state() != Session::State::Running) {
        event->accept();
        return;
    }
    if (answer != Prompts::Answer::Yes) {
        // The test goes on, and its time was not paused while the question was open.
        event->ignore();
        return;
    }
    m_countdownTimer->stop();
    m_services.sound.close();
    // The session must be ended before the attempt is written, so that it carries its end time and
    // counts as unfinished.
    m_session.interrupt();
    keepAttempt();
    event->accept();
}

void RunWindow::keyPressEvent(QKeyEvent *event)
{
    // A full screen stays full during the test, whatever the pupil presses.
    if (event->key() == Qt::Key_Escape && m_session.state() == Session::State::Running) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void RunWindow::startClicked()
{
    // A name of spaces alone counts as none.
    const QString pupil = m_pupilName->text().trimmed();
    if (pupil.isEmpty()) {
        m_services.prompts.notice(u"Введите фамилию и имя."_s);
        m_pupilName->setFocus();
        return;
    }
    // The folder may have gone since the window opened (a share that dropped, say).
    const QString problem = resultsFolderProblem(m_resultsFolder, m_test.folder());
    // Nothing has begun yet, so the pupil loses no answers. The start button stays off, since the
    // attempt could not be kept.
    if (!problem.isEmpty()) {
        m_resultsProblem->setText(problem);
        m_resultsProblem->show();
        m_startButton->setEnabled(false);
        return;
    }
    m_session.begin(pupil, m_className->text().trimmed());
    m_screens->setCurrentWidget(m_questionScreen);
    showCurrentQuestion();
    if (m_test.timeLimit.isLimited())
        m_countdownTimer->start();
}

void RunWindow::nextClicked()
{
    // A click or a timer tick that arrives after the end must not add an answer.
    if (m_session.state() != Session::State::Running)
        return;
    // Whether the answer came too late is decided by the session, not here.
    m_session.answer(ticks());
    if (m_session.isOver())
        finish();
    else
        showCurrentQuestion();
}

void RunWindow::updateCountdown()
{
    // Time running out takes the same path as a click: the ticks made so far are recorded, but the
    // session marks the answer as timed out and wrong.
    if (m_session.isTimeUp()) {
        nextClicked();
        return;
    }
    const auto remaining = m_session.remainingMilliseconds();
    if (remaining)
        m_countdown->setText(u"Осталось: %1"_s.arg(countdownText(*remaining)));
}

void RunWindow::finish()
{
    // The timer and the sound stop first, as an error message from keepAttempt may stay open for a
    // while. The attempt is written before the result is shown, so m_attemptPath is already set by
    // then.
    m_countdownTimer->stop();
    m_services.sound.close();
    keepAttempt();
    showResult();
    m_screens->setCurrentWidget(m_resultScreen);
}

void RunWindow::keepAttempt()
{
    const AttemptWriting writing = writeAttempt(m_resultsFolder, m_session, m_services.files);
    if (writing.result.ok) {
        m_attemptPath = writing.path;
        return;
    }
    // The attempt stays in the session, and the result screen still follows when the test was
    // finished.
    m_services.prompts.error(u"Результат теста не удалось записать в папку «%1»: %2"_s.arg(
        QDir::toNativeSeparators(m_resultsFolder), writing.result.error));
}

// Returns null when there is no window to show: silently if the file dialog gave no path, after a
// notice if the test could not be loaded. An empty argument brings up the dialog.
std::unique_ptr<RunWindow> openRunWindow(const QString &argument, const QString &resultsFolder,
                                         const RunServices &services)
{
    const QString path =
        argument.isEmpty() ? services.prompts.openFile(u"Файлы тестов (*.kvz)"_s, {}) : argument;
    if (path.isEmpty())
        return nullptr;
    LoadOutcome loaded = loadTest(path);
    if (!loaded.test) {
        services.prompts.notice(loaded.message);
        return nullptr;
    }
    // The test is moved out of loaded, which must not be used for it afterwards.
    return std::make_unique<RunWindow>(std::move(*loaded.test), resultsFolder, services);
}
