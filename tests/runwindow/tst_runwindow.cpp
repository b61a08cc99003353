/*
 * Drives the pupil's window from the start screen through the questions to the result, by keys and
 * clicks, and then reads the JSON attempt left in the results folder. A typical test saves a
 * three-question test into a fresh temporary folder, opens it with scripted prompts, a fake sound
 * player and a clock moved by hand, and checks labels as it goes. A prompt has to be scripted
 * before the action that brings it up. The window notices a moved clock through the event loop, so
 * checks that depend on it wait and retry.
 */
#include "fakesoundplayer.h"
#include "faultyfilewriting.h"
#include "filebytes.h"
#include "manualclock.h"
#include "platform/filewriting.h"
#include "platform/windowslook.h"
#include "runwindow/runwindow.h"
#include "scriptedprompts.h"
#include "storage/testfile.h"
#include "testbuilders.h"
#include "widgets/fittedpicture.h"
#include "widgets/mediaplayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// The macro comes from the build and holds the folder of sample media as a string literal.
const QString fixtures = QStringLiteral(KVIZORY_MEDIA_FIXTURES);

// Sends each character as the text of a key event with an unknown key code, so Cyrillic letters,
// which have no code in Latin-1, can be typed as well.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestRunWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by all the tests of the class, unlike the sound player and the clock, which init()
    // makes anew; so it is reset there.
    ScriptedPrompts m_prompts;
    std::unique_ptr<FakeSoundPlayer> m_sound;
    std::unique_ptr<ManualClock> m_clock;
    PosixFileWriting m_realFiles;
    // Points at the real disk unless a test puts a failing one in its place. It must be set before
    // open(), which hands the object over to the window.
    FileWriting *m_files = &m_realFiles;
    // Declared last, so it is destroyed first, before the services it was given.
    std::unique_ptr<RunWindow> m_window;

    QString testFolder() const { return m_dir->filePath(u"Дроби"_s); }
    QString resultsFolder() const { return m_dir->filePath(u"results"_s); }

    // The test of three questions: the first with a picture, the second with a sound, the third
    // with all its options correct.
    bool saveTest(const std::string &time, const Criteria &thresholds = {"3", "2", "1", {}})
    {
        Criteria criteria = thresholds;
        criteria.Time = time;
        // The # at the end of an option marks it as correct in the test file and isn't shown to
        // the pupil: "3/4#" appears as "3/4".
        const TestModel model =
            testOf(u"Дроби"_s,
                   {question(u"Сколько будет 1/2 + 1/4?\r\nВыберите ответ."_s,
                             {u"3/4#"_s, u"2/6"_s, u"1"_s}, "1", {}, u"flag.bmp"_s),
                    question(u"Что звучит?"_s, {u"нота ля#"_s, u"нота до"_s}, "1", u"tone.wav"_s),
                    question(u"Какие дроби меньше 1?"_s, {u"1/2#"_s, u"2/3#"_s}, "11")},
                   criteria);
        // The folder comes first because QFile::copy doesn't create one. The chain stops at the
        // first failure and returns false, so callers wrap the call in QVERIFY. It leaves exactly
        // three files, a number the whole-test case counts on.
        return QDir().mkpath(testFolder()) &&
               QFile::copy(fixtures + u"/flag.bmp"_s, testFolder() + u"/flag.bmp"_s) &&
               QFile::copy(fixtures + u"/tone.wav"_s, testFolder() + u"/tone.wav"_s) &&
               WriteTestFile(testFolder() + u"/Дроби.kvz"_s, model).ok;
    }

    // The argument may be the test folder, the .kvz file itself, or empty, in which case the
    // window's opening code asks for a file through the prompts. False means that no window came
    // back or that it didn't become active in time.
    bool open(const QString &argument, const QString &results)
    {
        m_window = openRunWindow(argument, results, {m_prompts, *m_sound, *m_clock, *m_files});
        if (!m_window)
            return false;
        m_window->show();
        m_window->activateWindow();
        // Keyboard tests send keys to QApplication::focusWidget(), which is null until a window of
        // the application is active.
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // A name that isn't found gives null, and the callers use the result at once, so the warning
    // is what tells which control was renamed or lost.
    template <typename Control> Control *control(const QString &name) const
    {
        auto *found = m_window->findChild<Control *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    QString text(const QString &label) const { return control<QLabel>(label)->text(); }
    // Takes the first stacked widget found in the window, so a second one added there could be
    // picked up instead of the one holding the screens.
    QWidget *currentScreen() const
    {
        return m_window->findChild<QStackedWidget *>()->currentWidget();
    }
    // Places count from 1, as do the object names option1 to option5 and the numbers written to
    // the attempt.
    QCheckBox *option(int place) const { return control<QCheckBox>(u"option%1"_s.arg(place)); }

    // Doesn't check that the test has started: one case uses it to show that Return is refused
    // when the results can't be stored.
    void begin(const QString &pupil, const QString &className)
    {
        type(control<QLineEdit>(u"pupilName"_s), pupil);
        type(control<QLineEdit>(u"className"_s), className);
        QTest::keyClick(control<QLineEdit>(u"className"_s), Qt::Key_Return);
    }

    // Ticks with the keyboard, as a pupil does: Tab to the option, Space.
    void tick(int place)
    {
        QCheckBox *box = option(place);
        // The focused widget is looked up again after every Tab. The bound of ten ends the loop if
        // the option can't be reached by keyboard.
        for (int step = 0; step < 10 && !box->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
    }

    // Goes to whatever has the focus, not to the Next button, so it also shows that Enter works
    // from an option or the text.
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // The presses a keyboard repeats while Enter is held down, as QTest sends a key, shortcuts
    // first.
    static void enterRepeatedByTheKeyboard(QWidget *widget)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
        // If a shortcut takes the key, the press itself isn't sent, so one repeat can't be handled
        // twice.
        if (!qt_sendShortcutOverrideEvent(widget, press.timestamp(), Qt::Key_Return, Qt::NoModifier,
                                          u"\r"_s, true))
            QApplication::sendEvent(widget, &press);
    }

    // Gives an empty object unless the folder holds exactly one attempt, so both a missing and a
    // doubled record make the value checks fail.
    QJsonObject attempt() const
    {
        const QStringList files = QDir(resultsFolder()).entryList({u"*.json"_s}, QDir::Files);
        if (files.size() != 1)
            return {};
        return QJsonDocument::fromJson(readFile(QDir(resultsFolder()).filePath(files.front())))
            .object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Moves the standard locations to test folders, so the user's own settings and data stay
        // out of the run.
        QStandardPaths::setTestModeEnabled(true);
        // Tests close the window again and again; without this the application would be asked to
        // quit after the first time, while later tests still need the event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        WindowsLook::applyToApplication();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts.reset();
        // Undoes the switch to a failing disk, whose object was local to the test that made it.
        m_files = &m_realFiles;
        m_sound = std::make_unique<FakeSoundPlayer>();
        // The zone is a fixed offset of three hours, not that of the machine, so the time in the
        // attempt's file name is the same everywhere.
        m_clock = std::make_unique<ManualClock>(
            QDateTime(QDate(2026, 12, 18), QTime(10, 15), QTimeZone(3 * 3600)));
    }

    void cleanup()
    {
        // Comes before the window goes, so a prompt that was scripted but not shown is reported
        // for this test.
        m_prompts.verifyAllShown();
        // Hidden, not closed: some tests end in the middle of a run, where closing would ask a
        // question nobody has scripted.
        if (m_window)
            m_window->hide();
        // The window goes before the sound player it was given a reference to use.
        m_window.reset();
        m_sound.reset();
    }

    void wholeTest_byKeyboard_showsEachQuestionAndWritesTheAttempt()
    {
        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));

        QCOMPARE(currentScreen()->objectName(), u"startScreen"_s);
        QCOMPARE(text(u"testTitle"_s), u"Дроби"_s);
        QCOMPARE(text(u"questionCount"_s), u"Вопросов в тесте: 3"_s);
        QCOMPARE(text(u"timeNotice"_s), u"Время на вопрос не ограничено."_s);
        QVERIFY(!control<QLabel>(u"resultsProblem"_s)->isVisible());
        QVERIFY(control<QLineEdit>(u"pupilName"_s)->hasFocus());
        begin(u"Петрова Аня"_s, u"6Б"_s);

        // Question 1: the text, the options, the picture without distortion, no sound.
        QCOMPARE(currentScreen()->objectName(), u"questionScreen"_s);
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 1 из 3"_s);
        // The stored text breaks lines with \r\n; the text field gives them back as \n.
        QCOMPARE(control<QPlainTextEdit>(u"questionText"_s)->toPlainText(),
                 u"Сколько будет 1/2 + 1/4?\nВыберите ответ."_s);
        QVERIFY(control<QPlainTextEdit>(u"questionText"_s)->isReadOnly());
        QCOMPARE(option(1)->text(), u"3/4"_s);
        QCOMPARE(option(2)->text(), u"2/6"_s);
        QCOMPARE(option(3)->text(), u"1"_s);
        QVERIFY(option(3)->isVisible());
        // The five boxes are shared by the questions, and the ones beyond the question's three
        // options are hidden.
        QVERIFY(!option(4)->isVisible() && !option(5)->isVisible());
        QCOMPARE(option(1)->accessibleName(), u"Вариант ответа: 3/4"_s);
        QVERIFY(!control<QLabel>(u"countdown"_s)->isVisible());
        auto *picture = control<FittedPicture>(u"picture"_s);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->path(), testFolder() + u"/flag.bmp"_s);
        const QSize original = QImage(fixtures + u"/flag.bmp"_s).size();
        const QSize shown = picture->shownSize();
        // One side of the picture has to fill the widget, which shows that it was scaled as far as
        // it can go.
        QVERIFY(shown.width() == picture->width() || shown.height() == picture->height());
        // Compares the proportions by cross-multiplying, so no division is needed, and allows for
        // one side rounded to a whole pixel. A 300 by 200 original shown at 500 by 333 gives 500 ×
        // 200 − 333 × 300 = 100, within the 300 allowed.
        QVERIFY(qAbs(shown.width() * original.height() - shown.height() * original.width()) <=
                qMax(original.width(), original.height()));
        QVERIFY(!control<MediaPlayer>(u"soundPlayer"_s)->isVisible());
        // These 20 s belong to question 1 and are checked as its "seconds"; with the 5 s spent on
        // question 3 they make the 25 s on the result screen.
        m_clock->advance(20'000);
        tick(1);
        pressEnter();

        // Question 2: its sound opened and playable; no picture left from question 1.
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
        QVERIFY(!picture->isVisible());
        // The same box was ticked for question 1, so the tick must be cleared when the next
        // question is shown.
        QVERIFY(!option(1)->isChecked());
        auto *player = control<MediaPlayer>(u"soundPlayer"_s);
        QVERIFY(player->isVisible());
        QCOMPARE(m_sound->openFile(), testFolder() + u"/tone.wav"_s);
        QTest::mouseClick(player->findChild<QWidget *>(u"Play"_s), Qt::LeftButton);
        QCOMPARE(m_sound->state(), SoundPlayer::State::Playing);
        QTest::mouseClick(player->findChild<QWidget *>(u"Stop"_s), Qt::LeftButton);
        QCOMPARE(m_sound->state(), SoundPlayer::State::Stopped);
        // The wrong option on purpose: the count becomes 2 of 3, and the correct one can be
        // searched for on the result screen.
        tick(2);
        QTest::mouseClick(control<QPushButton>(u"nextButton"_s), Qt::LeftButton);

        // Question 3: both options correct, both ticked.
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 3 из 3"_s);
        // An empty path means that the sound of question 2 was let go when the question was left.
        QCOMPARE(m_sound->openFile(), QString());
        tick(1);
        tick(2);
        m_clock->advance(5'000);
        pressEnter();

        QCOMPARE(currentScreen()->objectName(), u"resultScreen"_s);
        QCOMPARE(text(u"resultCount"_s), u"Верных ответов: 2 из 3"_s);
        // Two correct answers reach the second threshold but not the first, which is 3.
        QCOMPARE(text(u"resultMark"_s), u"4"_s);
        QCOMPARE(control<QLabel>(u"resultMark"_s)->accessibleName(), u"Оценка: 4"_s);
        QVERIFY(control<QLabel>(u"resultMark"_s)->font().pointSize() >= 48);
        QVERIFY(!control<QLabel>(u"noMarkReason"_s)->isVisible());
        QCOMPARE(text(u"resultTime"_s), u"Время: 25 с"_s);
        QCOMPARE(text(u"resultSaved"_s), u"Результат записан."_s);
        // Nothing shows which options were correct.
        for (QLabel *label : currentScreen()->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(u"нота ля"_s), qPrintable(label->text()));

        const QJsonObject written = attempt();
        QCOMPARE(m_window->attemptPath().section(u'/', -1),
                 u"2026-12-18_10-15-01_Петрова Аня_Дроби.json"_s);
        QCOMPARE(written.value(u"pupil"_s).toString(), u"Петрова Аня"_s);
        QCOMPARE(written.value(u"class"_s).toString(), u"6Б"_s);
        QCOMPARE(written.value(u"finished"_s).toBool(), true);
        QCOMPARE(written.value(u"mark"_s).toString(), u"4"_s);
        const QJsonArray answers = written.value(u"answers"_s).toArray();
        QCOMPARE(answers.size(), 3);
        // The attempt holds the ticked options by place, counted from 1, and also by text, with
        // the # removed.
        QCOMPARE(answers.at(0).toObject().value(u"ticked"_s).toArray(), QJsonArray({1}));
        QCOMPARE(answers.at(0).toObject().value(u"seconds"_s).toDouble(), 20.0);
        QCOMPARE(answers.at(1).toObject().value(u"tickedOptions"_s).toArray(),
                 QJsonArray({u"нота до"_s}));
        QCOMPARE(answers.at(2).toObject().value(u"correct"_s).toBool(), true);
        // The test folder gets nothing.
        QCOMPARE(QDir(testFolder()).entryList(QDir::Files).size(), 3);

        // Closing after the test asks nothing.
        QVERIFY(m_window->close());
    }

    void timedQuestion_runsOutAndCountsWrongWhateverIsTicked()
    {
        QVERIFY(saveTest("0.5"));
        // Opens by the path of the file itself, where the other tests give the folder.
        QVERIFY(open(testFolder() + u"/Дроби.kvz"_s, resultsFolder()));
        QCOMPARE(text(u"timeNotice"_s), u"На каждый вопрос даётся 30 с."_s);
        begin(u"Иванов"_s, {});

        auto *countdown = control<QLabel>(u"countdown"_s);
        QVERIFY(countdown->isVisible());
        QCOMPARE(countdown->text(), u"Осталось: 0:30"_s);
        tick(1);
        // Leaves 17.5 s of the 30, which the countdown rounds up to 0:18. The next 17.5 s use up
        // the limit exactly.
        m_clock->advance(12'500);
        // Moving the clock doesn't repaint the label; the window does that when its events run, so
        // the check retries.
        QTRY_COMPARE(countdown->text(), u"Осталось: 0:18"_s);
        m_clock->advance(17'500);
        QTRY_COMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
        // The new question starts with the full 30 s, not with what the last one left over.
        QCOMPARE(countdown->text(), u"Осталось: 0:30"_s);
        QVERIFY(!option(1)->isChecked());
        tick(1);
        pressEnter();
        tick(1);
        tick(2);
        pressEnter();

        // Question 1 had the correct option ticked but ran out of time, so it counts as wrong; the
        // other two are answered in time and correctly.
        QCOMPARE(text(u"resultCount"_s), u"Верных ответов: 2 из 3"_s);
        const QJsonArray answers = attempt().value(u"answers"_s).toArray();
        QCOMPARE(answers.at(0).toObject().value(u"timedOut"_s).toBool(), true);
        // The default given to toBool is the opposite of what is expected, so a key that is
        // missing fails the check and doesn't pass as false.
        QCOMPARE(answers.at(0).toObject().value(u"correct"_s).toBool(true), false);
        QCOMPARE(answers.at(0).toObject().value(u"ticked"_s).toArray(), QJsonArray({1}));
        QCOMPARE(answers.at(1).toObject().value(u"timedOut"_s).toBool(true), false);
    }

    void timeUpWhileTheWindowIsOutOfSight_keepsWhatWasTicked()
    {
        QVERIFY(saveTest("0.5"));
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, {});
        tick(1);
        // In a hidden window isVisible() is false for every option too, so ticks gathered from
        // visible boxes alone would be lost when the time runs out.
        m_window->hide();
        m_clock->advance(30'000);
        QTRY_COMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
        // Question 2 is still open, so closing asks first. The Yes is what writes the attempt read
        // below.
        m_prompts.expectQuestion(u"Прервать тест? Результат будет записан как незаконченный."_s,
                                 Prompts::Answer::Yes);
        QVERIFY(m_window->close());

        const QJsonObject first = attempt().value(u"answers"_s).toArray().at(0).toObject();
        QCOMPARE(first.value(u"ticked"_s).toArray(), QJsonArray({1}));
        QCOMPARE(first.value(u"timedOut"_s).toBool(), true);
    }

    void attemptThatCannotBeWritten_isSaidAndTheResultStillShown()
    {
        QVERIFY(saveTest({}));
        // Fails when the data are flushed to the disk, after they have been written, as on a full
        // disk. By then a partly made file may exist and has to be cleared away.
        FaultyFileWriting failingDisk(FaultyFileWriting::Step::SyncData, ENOSPC);
        m_files = &failingDisk;
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, {});
        tick(1);
        pressEnter();
        pressEnter();
        // Scripted before the last Enter, since finishing question 3 is what writes the attempt
        // and brings up the error.
        m_prompts.expectError(u"Результат теста не удалось записать в папку «%1»: "_s.arg(
            QDir::toNativeSeparators(resultsFolder())));
        pressEnter();

        QCOMPARE(currentScreen()->objectName(), u"resultScreen"_s);
        QCOMPARE(text(u"resultCount"_s), u"Верных ответов: 1 из 3"_s);
        QCOMPARE(text(u"resultSaved"_s), u"Результат не записан."_s);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // be found.
        QCOMPARE(QDir(resultsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(m_window->close());
        // The window was given failingDisk, a local object, so it is destroyed here and not in
        // cleanup(), which runs after that object is gone. cleanup() accepts an empty window.
        m_window.reset();
    }

    void enterHeldDown_answersOneQuestionOnly()
    {
        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, {});
        // One real press, with nothing ticked, moves to question 2; the repeats that follow must
        // not move any further.
        pressEnter();
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
        for (int repeat = 0; repeat < 3; ++repeat)
            enterRepeatedByTheKeyboard(QApplication::focusWidget());
        // Even with the focus on the button itself.
        control<QPushButton>(u"nextButton"_s)->setFocus();
        enterRepeatedByTheKeyboard(control<QPushButton>(u"nextButton"_s));
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
        m_prompts.expectQuestion(u"Прервать тест? Результат будет записан как незаконченный."_s,
                                 Prompts::Answer::Yes);
        QVERIFY(m_window->close());
    }

    void testWithoutCriteria_showsTheCountAndWhyThereIsNoMark()
    {
        // Combines two gaps: a time of zero, which means no limit but has its own notice, and no
        // thresholds, which means no mark.
        QVERIFY(saveTest("0", {}));
        QVERIFY(open(testFolder(), resultsFolder()));
        QCOMPARE(text(u"timeNotice"_s),
                 u"Время на вопрос в тесте («0») не больше нуля, поэтому время не ограничено."_s);
        begin(u"Иванов"_s, {});
        // Enter without a tick is accepted as an answer and counts as wrong, hence 0 of 3.
        for (int question = 0; question < 3; ++question)
            pressEnter();
        QCOMPARE(text(u"resultCount"_s), u"Верных ответов: 0 из 3"_s);
        QVERIFY(!control<QLabel>(u"resultMark"_s)->isVisible());
        QCOMPARE(text(u"noMarkReason"_s),
                 u"В тесте нет критериев оценки, поэтому оценка не ставится."_s);
    }

    void startWithoutName_isRefused()
    {
        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));
        // Blanks alone count as no name.
        type(control<QLineEdit>(u"pupilName"_s), u"   "_s);
        m_prompts.expectNotice(u"Введите фамилию и имя."_s);
        QTest::mouseClick(control<QPushButton>(u"startButton"_s), Qt::LeftButton);
        QCOMPARE(currentScreen()->objectName(), u"startScreen"_s);
        QVERIFY(control<QLineEdit>(u"pupilName"_s)->hasFocus());
        // No question is scripted: before the test starts there is nothing to interrupt.
        QVERIFY(m_window->close());
    }

    void unwritableResultsFolder_isSaidAtTheStartScreen()
    {
        QVERIFY(saveTest({}));
        // A plain file takes the name the results folder would have, so creating the folder fails
        // whatever rights the user running the tests has.
        const QString plainFile = m_dir->filePath(u"results"_s);
        QVERIFY(writeFile(plainFile, "no folder"));
        QVERIFY(open(testFolder(), plainFile));

        auto *problem = control<QLabel>(u"resultsProblem"_s);
        QVERIFY(problem->isVisible());
        QCOMPARE(
            problem->text(),
            u"Папку результатов «%1» не удалось создать: результат теста не будет записан."_s.arg(
                plainFile));
        QVERIFY(!control<QPushButton>(u"startButton"_s)->isEnabled());
        // The start button is disabled, but Return in the class field is another way in and has to
        // be refused as well.
        begin(u"Иванов"_s, {});
        QCOMPARE(currentScreen()->objectName(), u"startScreen"_s);
    }

    void closingDuringTheTest_asksAndRecordsAnInterruptedAttempt_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<bool>("closed");

        // Closing the question box counts as No; Yes alone ends the test.
        QTest::newRow("yes: interrupted") << Prompts::Answer::Yes << true;
        QTest::newRow("no: the test goes on") << Prompts::Answer::No << false;
        QTest::newRow("close box: the test goes on") << Prompts::Answer::Closed << false;
    }

    void closingDuringTheTest_asksAndRecordsAnInterruptedAttempt()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(bool, closed);

        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, u"5А"_s);
        tick(1);
        pressEnter();
        m_prompts.expectQuestion(u"Прервать тест? Результат будет записан как незаконченный."_s,
                                 answer);
        QCOMPARE(m_window->close(), closed);

        // After a refusal the run is still at question 2 and nothing has been written. A second
        // close answered Yes brings all the rows to the same state, so the checks below serve
        // every row.
        if (!closed) {
            QCOMPARE(text(u"questionNumber"_s), u"Вопрос 2 из 3"_s);
            QCOMPARE(QDir(resultsFolder()).entryList(QDir::Files).size(), 0);
            m_prompts.expectQuestion(u"Прервать тест? Результат будет записан как незаконченный."_s,
                                     Prompts::Answer::Yes);
            QVERIFY(m_window->close());
        }
        const QJsonObject written = attempt();
        QCOMPARE(written.value(u"finished"_s).toBool(true), false);
        // Question 2 was on the screen but not answered, so it isn't in the attempt.
        QCOMPARE(written.value(u"answers"_s).toArray().size(), 1);
        QCOMPARE(written.value(u"correct"_s).toInt(), 1);
        // Question 2 has the sound, which must be let go when the window closes in the middle of
        // it.
        QCOMPARE(m_sound->openFile(), QString());
    }

    void timeRunningOutWhileTheCloseQuestionIsOpen_writesTheFinishedAttemptOnly()
    {
        QVERIFY(saveTest("0.5"));
        // The pupil thinks over the question until the last question's time is up.
        class SlowPupil final : public Prompts
        {
        public:
            ManualClock *clock = nullptr;
            QStringList shown;
            Answer question(const QString &text) override
            {
                shown << text;
                // Uses up the 30 s of the last question while the close question is open. The wait
                // then lets the window's events run, so the time-out is handled before the Yes
                // comes back.
                clock->advance(30'000);
                QTest::qWait(500);
                return Answer::Yes;
            }
            void notice(const QString &text) override { shown << text; }
            void error(const QString &text) override { shown << text; }
            QString openFile(const QString &, const QString &) override { return {}; }
            QString openPicture(const QString &) override { return {}; }
            std::optional<QFont> chooseFont(const QFont &, int, int) override { return {}; }
            bool choosePrinter(QPrinter &) override { return false; }
        } slowPupil;
        slowPupil.clock = m_clock.get();
        // Calls openRunWindow directly because open() would pass the scripted prompts.
        m_window =
            openRunWindow(testFolder(), resultsFolder(), {slowPupil, *m_sound, *m_clock, *m_files});
        QVERIFY(m_window);
        m_window->show();
        begin(u"Иванов"_s, {});
        // Clicks are sent to the button itself and need no active window, which this test doesn't
        // wait for. Two of them lead to the last question.
        QTest::mouseClick(control<QPushButton>(u"nextButton"_s), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(u"nextButton"_s), Qt::LeftButton);
        QVERIFY(m_window->close());

        QCOMPARE(slowPupil.shown,
                 QStringList{u"Прервать тест? Результат будет записан как незаконченный."_s});
        // The time-out has already written the finished attempt, so the late Yes must not add an
        // interrupted one.
        QCOMPARE(QDir(resultsFolder()).entryList(QDir::Files).size(), 1);
        const QJsonObject written = attempt();
        QCOMPARE(written.value(u"finished"_s).toBool(), true);
        QCOMPARE(
            written.value(u"answers"_s).toArray().at(2).toObject().value(u"timedOut"_s).toBool(),
            true);
    }

    void escapeInFullScreen_doesNotLeaveDuringTheTest()
    {
        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));
        m_window->showFullScreen();
        begin(u"Иванов"_s, {});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(m_window->isFullScreen());
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 1 из 3"_s);
        for (int question = 0; question < 3; ++question)
            pressEnter();
        // On the result screen Escape works again; the checks before it show that it neither
        // leaves full screen nor changes the question during the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_window->isFullScreen());
    }

    void mediaThatWillNotOpen_isSaidAndTheTestGoesOn()
    {
        QVERIFY(saveTest({}));
        // Two kinds of failure: the picture is missing, while the sound file exists but holds no
        // sound.
        QVERIFY(QFile::remove(testFolder() + u"/flag.bmp"_s));
        QVERIFY(QFile::remove(testFolder() + u"/tone.wav"_s));
        QVERIFY(writeFile(testFolder() + u"/tone.wav"_s, "no sound"));
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, {});
        // The picture widget is a label as well, so text() can read the message shown in place of
        // the picture.
        QCOMPARE(text(u"picture"_s), u"Не удалось загрузить рисунок \"%1\": файл не найден"_s.arg(
                                         QDir::toNativeSeparators(testFolder() + u"/flag.bmp"_s)));
        pressEnter();
        QVERIFY(!control<MediaPlayer>(u"soundPlayer"_s)->isVisible());
        // Compares the beginning alone, as what follows the colon is the reason given for the
        // failure.
        QVERIFY(text(u"soundNote"_s).startsWith(u"Звук «tone.wav» не открывается: "_s));
        pressEnter();
        QCOMPARE(text(u"questionNumber"_s), u"Вопрос 3 из 3"_s);
    }

    void testThatWillNotOpen_saysTheEditorsMessageAndShowsNoWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // The heading of the question count is there, but a word stands where the number should
        // be. The other row has no heading at all and gets a different message.
        QTest::newRow("unreadable count")
            << QByteArray::fromStdString(Scramble(toCp1251(u"Кол_Вопросов:")) + "\r\n" +
                                         Scramble("abc") + "\r\n")
            << u"Тест неисправен"_s;
        QTest::newRow("no questions")
            << QByteArray("plain text\r\n") << u"Ошибка теста.Тест неисправен."_s;
    }

    void testThatWillNotOpen_saysTheEditorsMessageAndShowsNoWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);

        const QString path = m_dir->filePath(u"Плохой.kvz"_s);
        QVERIFY(writeFile(path, bytes));
        // The empty argument passed to open() below leads to the file dialog, which answers with
        // the bad file.
        m_prompts.expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        m_prompts.expectNotice(message);
        QVERIFY(!open({}, resultsFolder()));
    }

    void cancelledDialog_showsNoWindow()
    {
        // An empty path stands for a cancelled dialog. No notice is scripted, as cancelling is not
        // an error.
        m_prompts.expectOpenFile(u"Файлы тестов (*.kvz)"_s, {});
        QVERIFY(!open({}, resultsFolder()));
    }

    void everyControl_hasAnAccessibleName()
    {
        QVERIFY(saveTest({}));
        QVERIFY(open(testFolder(), resultsFolder()));
        begin(u"Иванов"_s, {});
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(widget) ||
                                 qobject_cast<QLineEdit *>(widget) ||
                                 qobject_cast<QPlainTextEdit *>(widget);
            // Hidden controls are passed over, such as the spare options and the sound player at
            // question 1. On failure the message gives the object name, since the accessible name
            // is empty.
            if (control && widget->isVisible())
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        m_prompts.expectQuestion(u"Прервать тест? Результат будет записан как незаконченный."_s,
                                 Prompts::Answer::Yes);
        QVERIFY(m_window->close());
    }
};

// Unlike the appless variant, this creates the application object that widgets, focus and timers
// need.
QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
