#pragma once

#include "runner/loadedtest.h"
#include "runner/session.h"
#include "runwindow/runservices.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class FittedPicture;
class MediaPlayer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

// The pupil's window: the start screen, one question at a time, and the result. Every attempt,
// finished or interrupted, is written into the results folder.
class RunWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunWindow)

public:
    RunWindow(LoadedTest test, const QString &resultsFolder, const RunServices &services,
              QWidget *parent = nullptr);

    // The written attempt file, once there is one.
    QString attemptPath() const { return m_attemptPath; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createStartScreen();
    void createQuestionScreen();
    void createResultScreen();
    void createOptionBoxes(QWidget *screen);

    void startClicked();
    void nextClicked();
    void showCurrentQuestion();
    void showPicture(const QString &name, const QString &path);
    void showSound(const QString &name, const QString &path);
    void updateCountdown();
    Ticks ticks() const;
    void finish();
    void showResult();
    void keepAttempt();

    const LoadedTest m_test;
    QString m_resultsFolder;
    RunServices m_services;
    Session m_session;
    QString m_attemptPath;

    QStackedWidget *m_screens = nullptr;

    QWidget *m_startScreen = nullptr;
    QLineEdit *m_pupilName = nullptr;
    QLineEdit *m_className = nullptr;
    QLabel *m_resultsProblem = nullptr;
    QPushButton *m_startButton = nullptr;

    QWidget *m_questionScreen = nullptr;
    QLabel *m_questionNumber = nullptr;
    QLabel *m_countdown = nullptr;
    QPlainTextEdit *m_questionText = nullptr;
    FittedPicture *m_picture = nullptr;
    QLabel *m_soundNote = nullptr;
    MediaPlayer *m_soundPlayer = nullptr;
    std::array<QCheckBox *, Vopros::PlaceCount> m_options{};
    QPushButton *m_nextButton = nullptr;
    QTimer *m_countdownTimer = nullptr;

    QWidget *m_resultScreen = nullptr;
    QLabel *m_resultCount = nullptr;
    QLabel *m_markCaption = nullptr;
    QLabel *m_resultMark = nullptr;
    QLabel *m_noMarkReason = nullptr;
    QLabel *m_resultTime = nullptr;
    QLabel *m_resultSaved = nullptr;
};

// The window for the test at argument (a test folder or file), or, without one, for the test
// chosen in the file dialog. Nothing when the dialog is cancelled, or when the test will not
// open, which the editor's message says.
std::unique_ptr<RunWindow> openRunWindow(const QString &argument, const QString &resultsFolder,
                                         const RunServices &services);
