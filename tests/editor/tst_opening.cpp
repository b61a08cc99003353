/*
 * Drives the real editor window through EditorFixture and checks what opening a test, paging,
 * switching to editing and starting a new test do to its controls. Test files are built as
 * TestModel values, written below the fixture's start folder and opened either by the menu command
 * or by openTest(), the path of a start argument. Answers to the coming prompts are queued before
 * the action that raises them, and afterwards the widgets are read back by object name. The single
 * m_editor is started before and finished after each test function and data row, so no window
 * state is meant to pass from one to the next.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "finishedtest.h"
#include "staletemporaries.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;
const QString filter = u"Файлы тестов (*.kvz)"_s;

// The three questions of the test opened here; the first has two marks stored with "#".
TestModel threeQuestions()
{
    // The mask "101" marks options 1 and 3. Once opened, these come back as the marks {1, 3}, with
    // the "#" gone from the option texts and the "\r\n" of the question shown as "\n".
    return testOf(u"Дроби", {question(u"Сколько будет\r\n1/2 + 1/4?",
                                      {u"3/4#"_s, u"2/6"_s, u"0.75#"_s}, "101"),
                             question(u"Второй", {u"да#"_s, u"нет"_s}, "1"),
                             question(u"Третий", {u"да#"_s, u"нет"_s}, "1")});
}

} // namespace

// Lets Prompts::Answer travel through the QVariant-based data columns used by addColumn() and
// QFETCH(). It has to stand outside any namespace.
Q_DECLARE_METATYPE(Prompts::Answer)

// Opening a test, paging through it read-only, switching it to editing, and the new-test command.
class TestOpening : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    QString text(const QString &name) const
    {
        // Reading the "text" property lets one helper serve buttons and other widgets without
        // knowing their class. A widget that has no such property gives an empty string.
        return control<QWidget>(name)->property("text").toString();
    }
    QString hint(const QString &name) const { return control<QWidget>(name)->toolTip(); }
    // isVisible() also needs the parents to be shown, so a control inside a hidden group box
    // counts as not visible even if it was never hidden itself.
    bool visible(const QString &name) const { return control<QWidget>(name)->isVisible(); }
    bool enabled(const QString &name) const { return control<QWidget>(name)->isEnabled(); }

    // The test written into a folder of its own beside the start folder's tests.
    QString writeTest(const TestModel &test, const QString &fileName = u"Дроби.kvz"_s)
    {
        const QString folder = m_editor.inStart(u"Тесты"_s);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(fileName);
        // A failed write comes back as an empty path, which is also the value the tests hand to
        // expectOpenFile() for a cancelled dialog.
        return WriteTestFile(path, test).ok ? path : QString();
    }

    // How dark the darkest point of a control is drawn, 0 for black.
    static int darkestLightness(QWidget *control)
    {
        const QImage image = control->grab().toImage();
        // Starts at the lightest possible value, so the first pixel can only keep or lower it; a
        // control without pixels gives 255.
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        }
        return darkest;
    }

    void open(const QString &path)
    {
        // Both answers have to be waiting before trigger(), in the order in which the command
        // asks: first the question about the unsaved test, then the file dialog.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(filter, path);
        control<QAction>(u"N3"_s)->trigger();
    }

    // The two ways a test is opened: the menu command, or the editor started with its file,
    // which asks nothing and shows no dialog.
    void openBy(bool startArgument, const QString &path)
    {
        if (startArgument)
            m_editor.form().openTest(path);
        else
            open(path);
    }

    // Holds after a successful open as well as after a cancelled or failed one, so it checks only
    // what these have in common. The print action is therefore compared with the visibility of the
    // question box and not with a fixed value.
    void verifyViewCaptions()
    {
        QCOMPARE(text(u"Button5"_s), u"Выход"_s);
        QCOMPARE(hint(u"Button5"_s), u"Выход из программы"_s);
        QCOMPARE(text(u"Button6"_s), u"Просмотр критериев оценки и выход"_s);
        QCOMPARE(hint(u"Button6"_s), u"Переход к вводу критериев оценки и выходу из программы"_s);
        // Printing is offered only once a test is read: a failed open leaves none to print.
        QCOMPARE(control<QAction>(u"N11"_s)->isEnabled(), visible(u"GroupBox1"_s));
    }

    // The counterpart of verifyViewCaptions(): the same buttons carry other commands in editing.
    // Button5 turns from leaving the program to saving, and BitBtn3 from "Изменить" to
    // "Запомнить".
    void verifyEditingCaptions()
    {
        QCOMPARE(text(u"BitBtn3"_s), u"Запомнить"_s);
        QCOMPARE(hint(u"BitBtn3"_s), u"Запись текущего вопроса в тест"_s);
        QCOMPARE(text(u"Button6"_s), u"Сохранить тест и закончить работу"_s);
        QCOMPARE(hint(u"Button6"_s), u"Переход к вводу критериев оценки и окончанию работы"_s);
        QCOMPARE(text(u"Button5"_s), u"Сохранить"_s);
        QCOMPARE(hint(u"Button5"_s), u"Сохранить тест"_s);
    }

    // Whether the question boxes take typing and the marks and media buttons take clicks; false
    // as soon as one of them does not.
    bool boxesWritable() const
    {
        // Text boxes are judged by their read-only flag and check boxes by their enabled state,
        // because a check box has no read-only state. A false result does not prove that all of
        // them are locked, so a test of view mode has to look at the boxes one by one.
        bool writable = !control<QPlainTextEdit>(u"Memo1"_s)->isReadOnly() &&
                        enabled(u"Button1"_s) && enabled(u"Button3"_s) &&
                        control<QAction>(u"N4"_s)->isEnabled();
        for (int place = 1; place <= 5; ++place) {
            writable = writable && !control<QLineEdit>(u"Edit%1"_s.arg(place))->isReadOnly() &&
                       control<QCheckBox>(u"CheckBox%1"_s.arg(place))->isEnabled();
        }
        return writable;
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // init() and cleanup() run around each test function and each data row, cleanup() also after a
    // failed check. When start() fails here, the test function itself is skipped.
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void open_answeredNo_changesNothing()
    {
        QVERIFY(m_editor.nameTest(u"Новый"_s));
        m_editor.typeQuestion(u"Сколько?"_s, {u"1"_s});
        // No file dialog is queued, since the answer No has to end the command at the question.
        // The typed text and the editing caption of Button6 then show that the mode was not
        // touched.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::No);
        control<QAction>(u"N3"_s)->trigger();

        QVERIFY(visible(u"GroupBox1"_s));
        QCOMPARE(m_editor.shownText(), u"Сколько?"_s);
        QCOMPARE(text(u"Button6"_s), u"Сохранить тест и закончить работу"_s);
        QVERIFY(boxesWritable());
    }

    // Closing the question box counts as going on here. The new-test question is the other way
    // round: there the close box changes nothing, as newTest_answeredOtherThanYes_changesNothing()
    // checks.
    void open_cancelled_leavesViewModeWithoutATest_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::newRow("from the naming box, Yes") << false << Prompts::Answer::Yes;
        QTest::newRow("from the naming box, close box goes on") << false << Prompts::Answer::Closed;
        QTest::newRow("from a named test, Yes") << true << Prompts::Answer::Yes;
    }

    void open_cancelled_leavesViewModeWithoutATest()
    {
        QFETCH(bool, named);
        QFETCH(Prompts::Answer, answer);
        if (named)
            QVERIFY(m_editor.nameTest(u"Новый"_s));
        m_editor.prompts().expectQuestion(openQuestion, answer);
        // The empty path plays the user cancelling the file dialog. The editor is expected in view
        // mode all the same, so the cancel does not bring back the editing state it had before the
        // question.
        m_editor.prompts().expectOpenFile(filter, QString());
        control<QAction>(u"N3"_s)->trigger();

        // The naming box stays only if it was still open when the command was given: for the named
        // row it is already gone and does not return.
        QCOMPARE(visible(u"GroupBox6"_s), !named);
        for (const QString &member : {u"GroupBox1"_s, u"GroupBox7"_s, u"BitBtn2"_s, u"Button6"_s,
                                      u"GroupBox5"_s, u"Panel1"_s})
            QVERIFY2(!visible(member), qPrintable(member));
        verifyViewCaptions();
        // With nothing being edited, closing asks the plain question. The wording "без сохранения"
        // belongs to editing and is checked in the next test.
        m_editor.prompts().expectQuestion(u"Закрыть программу?"_s, Prompts::Answer::Yes);
        m_editor.form().close();
        QVERIFY(!m_editor.form().isVisible());
    }

    void namingAfterACancelledOpen_givesTheButtonsTheirEditingCaptionsBack()
    {
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(filter, QString());
        control<QAction>(u"N3"_s)->trigger();
        // Confirming a name is what leads out of view mode again; no separate edit command is
        // given.
        QVERIFY(m_editor.nameTest(u"Новый"_s));

        verifyEditingCaptions();
        QVERIFY(boxesWritable());
        // Editing again: closing asks about the unsaved test and cleans up behind it.
        m_editor.prompts().expectQuestion(u"Закрыть программу без сохранения?"_s,
                                          Prompts::Answer::Yes);
        m_editor.form().close();
        // Confirming the name made a folder in the start folder. An empty listing shows that
        // closing without saving has removed it again.
        QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
    }

    void open_showsQuestionOneReadOnly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("startArgument");
        // Two ways of opening times two question counts make four rows. addRow() formats the way
        // into the row name, so a failure tells which one broke.
        for (const bool startArgument : {false, true}) {
            const char *way = startArgument ? "started with the file" : "the menu command";
            QTest::addRow("one question: nowhere to page, %s", way) << 1 << startArgument;
            QTest::addRow("three questions, %s", way) << 3 << startArgument;
        }
    }

    void open_showsQuestionOneReadOnly()
    {
        QFETCH(int, count);
        QFETCH(bool, startArgument);
        TestModel test = threeQuestions();
        // Questions still holds three entries; the lowered count alone makes this a test of one
        // question, which is why the next button must then be disabled.
        test.QuestionCount = std::uint16_t(count);
        // The file name differs from the title on purpose: the heading must read "Дроби", which
        // comes from the content, and not "любое имя".
        const QString path = writeTest(test, u"любое имя.kvz"_s);
        QVERIFY(!path.isEmpty());
        openBy(startArgument, path);

        QVERIFY(m_editor.form().isMaximized());
        QVERIFY(!visible(u"GroupBox6"_s));
        QVERIFY(visible(u"GroupBox1"_s));
        QCOMPARE(control<QLabel>(u"RxLabel2"_s)->text(), u"Дроби"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"1"_s);
        QCOMPARE(m_editor.shownText(), u"Сколько будет\n1/2 + 1/4?"_s);
        QCOMPARE(m_editor.shownOptions(), QStringList({u"3/4"_s, u"2/6"_s, u"0.75"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>({1, 3}));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"Memo1"_s));
        // Opening makes the folder of the test the current directory, so a relative path used from
        // here on resolves beside the test file.
        QCOMPARE(QDir::currentPath(), m_editor.inStart(u"Тесты"_s));

        QVERIFY(!enabled(u"BitBtn1"_s));
        QCOMPARE(enabled(u"BitBtn2"_s), count > 1);
        QCOMPARE(text(u"BitBtn3"_s), u"Изменить"_s);
        QCOMPARE(hint(u"BitBtn3"_s), u"Переход в режим изменения теста"_s);
        verifyViewCaptions();
        QVERIFY(control<QPlainTextEdit>(u"Memo1"_s)->isReadOnly());
        // Checked box by box, because a single negated boxesWritable() would already hold with
        // just one of them locked.
        for (int place = 1; place <= 5; ++place) {
            QVERIFY(control<QLineEdit>(u"Edit%1"_s.arg(place))->isReadOnly());
            QVERIFY(!control<QCheckBox>(u"CheckBox%1"_s.arg(place))->isEnabled());
        }
        QVERIFY(!enabled(u"Button1"_s));
        QVERIFY(!enabled(u"Button3"_s));
        QVERIFY(!control<QAction>(u"N4"_s)->isEnabled());
    }

    void viewing_readOnlyBoxesLookReadOnlyAndTheMarksStayClear()
    {
        const QString path = writeTest(threeQuestions());
        QVERIFY(!path.isEmpty());
        open(path);
        const QStringList boxes{u"Memo1"_s, u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Edit4"_s,
                                u"Edit5"_s, u"Edit7"_s, u"Edit8"_s, u"Edit9"_s, u"Edit10"_s};
        const QColor writableBase = QApplication::palette().color(QPalette::Base);
        const QColor readOnlyBase = QApplication::palette().color(QPalette::Window);
        // Guards the comparisons below: if the palette gave both roles the same colour, they would
        // pass without showing anything.
        QVERIFY(writableBase != readOnlyBase);
        for (const QString &box : boxes)
            QVERIFY2(control<QWidget>(box)->palette().color(QPalette::Base) == readOnlyBase,
                     qPrintable(box));
        // Has to be measured before the click on BitBtn3, which switches the same box to editing.
        // Option 1 is marked, so there is a tick to measure.
        const int viewedTick = darkestLightness(control<QWidget>(u"CheckBox1"_s));

        m_editor.click(u"BitBtn3"_s);
        for (const QString &box : boxes)
            QVERIFY2(control<QWidget>(box)->palette().color(QPalette::Base) == writableBase,
                     qPrintable(box));
        const int editedTick = darkestLightness(control<QWidget>(u"CheckBox1"_s));
        // The tick of a viewed test is drawn as dark as an editable one.
        QVERIFY2(viewedTick <= editedTick + 16,
                 qPrintable(u"viewed %1, edited %2"_s.arg(viewedTick).arg(editedTick)));
    }

    void open_fileWithoutTime_emptiesTheTimeBox()
    {
        QVERIFY(FinishedTest::finish(m_editor, u"Новый"_s, {u"1 + 1?"_s}));
        // Fills the criteria boxes with values from another test first. Without them Edit10 could
        // be empty from the start, and the check would not show that opening a file with an empty
        // fourth criterion clears it.
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s, u"0.5"_s);
        m_editor.click(u"Button2"_s);
        TestModel test = threeQuestions();
        test.criteria = {"3", "2", "1", ""};
        open(writeTest(test));

        QStringList grading;
        for (const QString &box : {u"Edit7"_s, u"Edit8"_s, u"Edit9"_s, u"Edit10"_s})
            grading.append(control<QLineEdit>(box)->text());
        QCOMPARE(grading, QStringList({u"3"_s, u"2"_s, u"1"_s, QString()}));
    }

    void paging_inViewMode_stopsOnTheLastQuestionOfTheFile()
    {
        open(writeTest(threeQuestions()));
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"2"_s);
        QVERIFY(enabled(u"BitBtn2"_s));
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"3"_s);
        QCOMPARE(m_editor.shownText(), u"Третий"_s);
        // In view mode the last question is the end, so the next button is disabled at 3 of 3 and
        // comes back after one step to 2. In editing the same button stays enabled there and
        // appends a question.
        QVERIFY(!enabled(u"BitBtn2"_s));
        m_editor.click(u"BitBtn1"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"2"_s);
        QVERIFY(enabled(u"BitBtn2"_s));
    }

    void paging_inViewMode_checksTheQuestionLikeEditing()
    {
        TestModel test = threeQuestions();
        // Questions counts from 1, so this replaces the question shown right after opening. It has
        // no marked answer, and the click on next must bring the notice and stay on number 1.
        test.Questions[1] = question(u"Без отметки", {u"да"_s, u"нет"_s});
        open(writeTest(test));
        m_editor.prompts().expectNotice(u"Должен быть отмечен правильный ответ"_s);
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"1"_s);
    }

    void editCommand_thenNextOnTheLast_appendsAQuestion()
    {
        TestModel test = threeQuestions();
        test.QuestionCount = 1;
        open(writeTest(test));
        m_editor.click(u"BitBtn3"_s);

        verifyEditingCaptions();
        QVERIFY(boxesWritable());
        // The only question is also the last one, where view mode disables this button. Editing
        // has to enable it again, or there would be no way to append question 2.
        QVERIFY(enabled(u"BitBtn2"_s));
        QVERIFY(control<QAction>(u"N10"_s)->isEnabled());
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"1"_s);
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"2"_s);
        QVERIFY(m_editor.shownText().isEmpty());
        // Edited, the opened test asks before it is closed unsaved; its file and folder stay.
        m_editor.prompts().expectQuestion(u"Закрыть программу без сохранения?"_s,
                                          Prompts::Answer::Yes);
        m_editor.form().close();
        QCOMPARE(EditorFixture::entriesOf(m_editor.inStart(u"Тесты"_s)),
                 QStringList{u"Дроби.kvz"_s});
    }

    void open_faultyFile_saysSoAndStaysInViewMode_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("startArgument");
        // Both kinds of damage are tried in both ways of opening, since each kind has its own
        // message. replace() changes every occurrence of the scrambled "3", not just the first
        // one.
        for (const bool startArgument : {false, true}) {
            const char *way = startArgument ? "started with the file" : "the menu command";
            QTest::addRow("count of letters, %s", way)
                << composeTestFile(threeQuestions()).replace(Scramble("3").c_str(), "x")
                << u"Тест неисправен"_s << startArgument;
            QTest::addRow("another kind of file, %s", way)
                << QByteArray("plain text\r\n") << u"Ошибка теста.Тест неисправен."_s
                << startArgument;
        }
    }

    void open_faultyFile_saysSoAndStaysInViewMode()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, startArgument);
        const QString path = m_editor.inStart(u"плохой.kvz"_s);
        QVERIFY(writeFile(path, content));
        // The steps are spelled out because open() queues its answers and triggers at once, which
        // leaves no place to put the notice last, after the question and the dialog. When started
        // with the file, the notice is the only prompt.
        if (!startArgument) {
            m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
            m_editor.prompts().expectOpenFile(filter, path);
        }
        m_editor.prompts().expectNotice(message);
        if (startArgument)
            m_editor.form().openTest(path);
        else
            control<QAction>(u"N3"_s)->trigger();

        QVERIFY(!visible(u"GroupBox1"_s));
        verifyViewCaptions();
        // The start folder is the test folder again: a name confirmed now is made there.
        QVERIFY(m_editor.nameTest(u"Новый"_s));
    }

    // What a save killed half-way left beside the test file goes at the next open or save of
    // that file, and nothing else does.
    void staleTemporaries_goAtTheNextOpenOrSave_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void staleTemporaries_goAtTheNextOpenOrSave()
    {
        QFETCH(bool, save);
        StaleTemporaries temporaries;
        QString folder;
        QString fileName;
        if (save) {
            QVERIFY(FinishedTest::finish(m_editor, u"Тест"_s, {u"Первый"_s}));
            folder = m_editor.inStart(u"Тест"_s);
            fileName = u"Тест.kvz"_s;
            // The leftovers can only be placed once the folder of the test exists, and must lie
            // there before the save that is to remove them.
            QVERIFY(temporaries.arrange(folder, fileName));
            FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
            m_editor.click(u"Button5"_s);
            // Panel1 appearing is taken as the sign that the save went through. Without this check
            // a refused save would show up only as leftovers still lying there.
            QVERIFY(visible(u"Panel1"_s));
        } else {
            const QString path = writeTest(threeQuestions());
            folder = QFileInfo(path).path();
            fileName = QFileInfo(path).fileName();
            // Must come after writeTest(), which is itself a save of this file; placed earlier,
            // the leftovers would not be there for the open alone to deal with.
            QVERIFY(temporaries.arrange(folder, fileName));
            open(path);
            QVERIFY(visible(u"GroupBox1"_s));
        }
        QStringList left = EditorFixture::entriesOf(folder);
        // removeOne() returns false if the test file itself has vanished, so this step checks that
        // it survived and also takes it out of the comparison with the files that must be kept.
        QVERIFY(left.removeOne(fileName));
        left.sort();
        QCOMPARE(left, temporaries.kept);
    }

    void newTest_inViewMode_givesTheEditingCaptionsBack()
    {
        open(writeTest(threeQuestions()));
        // Shown by hand so that there is something to hide: the new-test command closes this
        // panel, whereas opening a test leaves it alone.
        control<QWidget>(u"Panel2"_s)->show();
        m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
        control<QAction>(u"N8"_s)->trigger();

        QVERIFY(visible(u"GroupBox6"_s));
        for (const QString &hidden : {u"GroupBox1"_s, u"GroupBox7"_s, u"BitBtn1"_s, u"BitBtn2"_s,
                                      u"BitBtn3"_s, u"Button6"_s, u"MediaPlayer1"_s, u"Panel2"_s})
            QVERIFY2(!visible(hidden), qPrintable(hidden));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"Edit6"_s));
        verifyEditingCaptions();
        QVERIFY(boxesWritable());
        QVERIFY(enabled(u"BitBtn2"_s));
        // Printing goes off while the new test has no name yet and comes back once the name is
        // confirmed.
        QVERIFY(!control<QAction>(u"N11"_s)->isEnabled());

        QVERIFY(m_editor.nameTest(u"Новый"_s));
        QVERIFY(control<QAction>(u"N11"_s)->isEnabled());
        QVERIFY(!enabled(u"BitBtn1"_s));
    }

    void newTest_letsTheOpenedSoundGo()
    {
        TestModel test = threeQuestions();
        // Entry 1 is the question shown on opening, so its sound is opened together with the test.
        test.Questions[1].SoundFile = toCp1251(u"звук.wav");
        const QString path = writeTest(test);
        // The length is given because the literal contains zero bytes; without it QByteArray would
        // stop after "RIFF". The 16 bytes are 4 + 4 + 8.
        QVERIFY(writeFile(QDir(m_editor.inStart(u"Тесты"_s)).filePath(u"звук.wav"_s),
                          QByteArray("RIFF\0\0\0\0WAVEfmt ", 16)));
        open(path);
        // A precondition: had the sound never been opened, the empty name after the command would
        // prove nothing.
        QVERIFY(!m_editor.sound().openFile().isEmpty());
        m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
        control<QAction>(u"N8"_s)->trigger();
        QVERIFY(m_editor.sound().openFile().isEmpty());
        QVERIFY(!visible(u"MediaPlayer1"_s));
    }

    void newTest_inEditing_leavesTheCaptionsAndKeepsTheName()
    {
        QVERIFY(m_editor.nameTest(u"Новый"_s));
        m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
        control<QAction>(u"N8"_s)->trigger();

        // Still without the hints that only the editing presentation gives.
        QVERIFY(hint(u"BitBtn3"_s).isEmpty());
        // A new test begun from view mode gets the hint "Сохранить тест" through the editing
        // presentation. Begun while already editing, the command does not apply that presentation,
        // so the starting hint stays.
        QCOMPARE(hint(u"Button5"_s), u"Сохранение теста"_s);
        QCOMPARE(control<QLineEdit>(u"Edit6"_s)->text(), u"Новый"_s);
        // The same name again: its folder lies in the start folder already.
        m_editor.prompts().expectNotice(u"Не могу создать папку \"Новый\". Она уже существует."_s);
        m_editor.click(u"Button4"_s);
        // The refused name leaves the naming box open for another try.
        QVERIFY(visible(u"GroupBox6"_s));
    }

    void newTest_answeredOtherThanYes_changesNothing_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::newRow("No") << Prompts::Answer::No;
        QTest::newRow("close box") << Prompts::Answer::Closed;
    }

    void newTest_answeredOtherThanYes_changesNothing()
    {
        QFETCH(Prompts::Answer, answer);
        QVERIFY(m_editor.nameTest(u"Новый"_s));
        // Typed but not stored, so this text exists only in the boxes and would be lost if the
        // command went any further than its question.
        m_editor.typeQuestion(u"Сколько?"_s, {});
        m_editor.prompts().expectQuestion(newTestQuestion, answer);
        control<QAction>(u"N8"_s)->trigger();
        QVERIFY(visible(u"GroupBox1"_s));
        QVERIFY(!visible(u"GroupBox6"_s));
        QCOMPARE(m_editor.shownText(), u"Сколько?"_s);
    }

    void open_leavesTheHelpPanel()
    {
        control<QWidget>(u"Panel2"_s)->show();
        open(writeTest(threeQuestions()));
        QVERIFY(visible(u"Panel2"_s));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included at the
// end, after the class definition.
QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
