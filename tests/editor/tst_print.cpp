/*
 * Drives the print panel of a running editor and compares the paragraphs, pictures and calls that
 * reach the recording word processor with what the window showed. A test names or saves a test,
 * types questions, opens the panel, chooses what to print and then prints. Prompts are scripted
 * ahead of the step that raises them, because that step shows them at once. The panel offers
 * either the question choices or the criteria, depending on the screen behind it, and several
 * tests move between those screens to check the switch. The editor is started and finished around
 * each test, so recorded calls and panel choices do not carry over.
 */
#include "editorfixture.h"
#include "finishedtest.h"

#include "editor/radiogroup.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// Shared by openPanel(), which scripts it as the expected notice, and by the test that compares it
// with the last text shown.
const QString notice = u"Печать будет производиться из программы Recording Writer"_s;

} // namespace

// The print panel and its prints in the real window, with a word processor that records what
// it is given.
class TestPrint : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    RadioGroup *radioGroup(int number) const
    {
        return control<RadioGroup>(u"RadioGroup%1"_s.arg(number));
    }
    bool panelShown() const { return control<QWidget>(u"Panel3"_s)->isVisible(); }

    void openPanel()
    {
        // The notice is expected before the command is triggered; it is shown while trigger()
        // runs, even when the panel is already open.
        m_editor.prompts().expectNotice(notice);
        control<QAction>(u"N11"_s)->trigger();
    }
    // A radio button takes a click on its circle or its caption, not on the blank beyond.
    void choose(int item)
    {
        QRadioButton *button = radioGroup(1)->item(item);
        // Six pixels from the left edge, at half the height, falls on the circle.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void printChosen() { m_editor.click(u"Button10"_s); }
    void print(int item, bool markCorrect)
    {
        // Goes through the panel as a user would: notice, choice, check box, print button. Tests
        // that script an error or a hook between these steps call them one by one instead.
        openPanel();
        choose(item);
        // A click toggles the box, and the panel keeps its choices between openings, so it is
        // clicked only when its state differs from the one wanted.
        if (control<QCheckBox>(u"CheckBox6"_s)->isChecked() != markCorrect)
            m_editor.click(u"CheckBox6"_s);
        printChosen();
    }

    // The lines the question box shows, read from its own layout.
    QStringList linesOfMemo1() const
    {
        const auto *memo = control<QPlainTextEdit>(u"Memo1"_s);
        QStringList lines;
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid();
             block = block.next()) {
            // A plain text edit lays its blocks out only when needed. Asking for the rectangle
            // forces the layout; without it a block not yet drawn could report no lines.
            memo->document()->documentLayout()->blockBoundingRect(block);
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                // A wrapped line is a range of its block's text, so one paragraph can give several
                // entries.
                lines.append(block.text().mid(line.textStart(), line.textLength()));
            }
        }
        return lines;
    }

    QString fixture(const QString &name) const
    {
        return QStringLiteral(KVIZORY_MEDIA_FIXTURES "/") + name;
    }
    void attachPicture(const QString &path)
    {
        m_editor.prompts().expectOpenPicture(path);
        m_editor.click(u"Button3"_s);
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void panel_opensAfterItsNoticeWithTheQuestionChoices()
    {
        // Printing is offered only once the test has a name.
        QVERIFY(!control<QAction>(u"N11"_s)->isEnabled());
        QVERIFY(!panelShown());
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        QVERIFY(control<QAction>(u"N11"_s)->isEnabled());

        openPanel();
        QVERIFY(panelShown());
        QCOMPARE(m_editor.prompts().shownTexts().last(), notice);

        const RadioGroup *questions = radioGroup(1);
        QVERIFY(questions->isVisible());
        QCOMPARE(questions->title(), u" Вывести на печать "_s);
        QCOMPARE(questions->item(0)->text(), u" Текущий вопрос"_s);
        QCOMPARE(questions->item(1)->text(), u" Весь тест"_s);
        QCOMPARE(questions->itemIndex(), 0);
        QVERIFY(!radioGroup(2)->isVisible());
        // The criteria group is hidden on this screen, yet its single item is already there and
        // chosen.
        QCOMPARE(radioGroup(2)->item(0)->text(), u" Критерии оценки"_s);
        QCOMPARE(radioGroup(2)->itemIndex(), 0);
        const auto *mark = control<QCheckBox>(u"CheckBox6"_s);
        QVERIFY(mark->isVisible() && !mark->isChecked());
        QCOMPARE(mark->text(), u"Отмечать правильный ответ"_s);
        // The caption names what happens, whichever program opens the document, and fits.
        QCOMPARE(control<QPushButton>(u"Button10"_s)->text(), u"Вывести в документ"_s);
        const auto *printButton = control<QPushButton>(u"Button10"_s);
        // A few pixels on each side for the button's frame.
        QVERIFY(printButton->fontMetrics().horizontalAdvance(printButton->text()) + 8 <=
                printButton->width());
        QCOMPARE(control<QPushButton>(u"Button11"_s)->text(), u"Отмена"_s);

        QCOMPARE(control<QPushButton>(u"Button12"_s)->text(), u"Напечатать…"_s);
        // Exact sizes and positions, so a change of the layout has to be made here as well.
        QCOMPARE(control<QWidget>(u"Panel3"_s)->size(), QSize(241, 201));
        QCOMPARE(questions->geometry(), QRect(28, 26, 189, 77));
        QCOMPARE(radioGroup(2)->geometry(), QRect(28, 38, 189, 57));
        QCOMPARE(mark->geometry().topLeft(), QPoint(36, 110));
        QCOMPARE(control<QWidget>(u"Button10"_s)->geometry(), QRect(28, 136, 113, 21));
        QCOMPARE(control<QWidget>(u"Button11"_s)->geometry(), QRect(150, 136, 67, 21));
        QCOMPARE(control<QWidget>(u"Button12"_s)->geometry(), QRect(28, 164, 113, 21));
        // Opening the panel does not yet connect to the word processor.
        QCOMPARE(m_editor.word().calls(), QStringList());
    }

    void cancel_hidesThePanelAndTheChoicesStay()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        openPanel();
        choose(1);
        m_editor.click(u"CheckBox6"_s);
        m_editor.click(u"Button11"_s);
        QVERIFY(!panelShown());

        openPanel();
        // Opened again while it is shown, it says so again.
        openPanel();
        QVERIFY(panelShown());
        // Both choices survive the cancel: item 1 is still chosen and the box still checked.
        QCOMPARE(radioGroup(1)->itemIndex(), 1);
        QVERIFY(control<QCheckBox>(u"CheckBox6"_s)->isChecked());
        QCOMPARE(m_editor.word().calls(), QStringList());
    }

    void currentQuestion_printsTheBoxesAsTheyStand()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        // The third option is left blank and the second ends in "#", to show how each of them is
        // printed.
        m_editor.typeQuestion(u"Сколько будет\nдва плюс два?"_s, {u"4"_s, u"5#"_s, u""_s, u"3"_s},
                              {1});
        print(0, true);

        QVERIFY(!panelShown());
        // The blank option leaves no paragraph, so "3" follows "5#" directly. The "#" stays as
        // typed, and the two lines of the question become two paragraphs. Only option 1 is marked,
        // so only "4" gets "(правильный)".
        QCOMPARE(m_editor.word().paragraphs(),
                 (QStringList{u"Тест \"Дроби\"."_s, u""_s, u"Вопрос №1"_s, u"Сколько будет"_s,
                              u"два плюс два?"_s, u""_s, u"Ответы:"_s, u"4 (правильный)"_s, u"5#"_s,
                              u"3"_s, u""_s, u""_s}));
        QCOMPARE(m_editor.word().calls().first(), u"connect"_s);
        QCOMPARE(m_editor.word().calls().last(), u"release"_s);
        // Printing the current question leaves the box as it was typed.
        QCOMPARE(m_editor.shownText(), u"Сколько будет\nдва плюс два?"_s);
    }

    void questionLines_areThoseTheQuestionBoxShows_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("current question") << 0;
        QTest::newRow("whole test") << 1;
    }
    void questionLines_areThoseTheQuestionBoxShows()
    {
        QFETCH(int, item);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        QString text;
        // Twelve numbered sentences make one long paragraph that wraps in the box; the explicit
        // line break after them adds a second one. Both kinds of line end are thus compared.
        for (int i = 1; i <= 12; ++i)
            text += u"Часть %1 длинного вопроса, который не помещается в одну строку. "_s.arg(i);
        m_editor.typeQuestion(text + u"\nПоследняя строка"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.click(u"BitBtn3"_s);
        // Read before printing, so the expected lines are those on screen when the print was asked
        // for.
        const QStringList shown = linesOfMemo1();
        QVERIFY2(shown.size() > 2, "the question should wrap in its box");
        print(item, false);

        // The first three paragraphs are the test's heading, a blank one and the question number,
        // so the question starts at index 3.
        QCOMPARE(m_editor.word().paragraphs().mid(3, shown.size()), shown);
    }

    void currentQuestion_takesThePictureShownWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("asItsBytes");
        QTest::newRow("bitmap: as its picture") << u"flag.bmp"_s << false;
        QTest::newRow("photograph: as its JPEG bytes") << u"flag.jpg"_s << true;
    }

    void currentQuestion_takesThePictureShownWhole()
    {
        QFETCH(QString, file);
        QFETCH(bool, asItsBytes);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        attachPicture(fixture(file));
        m_editor.typeQuestion(u"Чей флаг?"_s, {u"наш"_s, u"чужой"_s}, {1});
        print(0, false);

        const QStringList paragraphs = m_editor.word().paragraphs();
        const QSize size = QImage(fixture(file)).size();
        // The picture closes the document: a paragraph with its file name, then the picture in the
        // full pixel size of the file rather than the size of the box.
        QCOMPARE(paragraphs.mid(paragraphs.size() - 2),
                 (QStringList{u"Файл рисунка: "_s + file,
                              u"[picture %1x%2]"_s.arg(size.width()).arg(size.height())}));
        QFile original(fixture(file));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The JPEG must arrive byte for byte as in the file. For the bitmap no JPEG bytes are
        // expected at all.
        QCOMPARE(m_editor.word().jpegs(),
                 asItsBytes ? QList<QByteArray>{original.readAll()} : QList<QByteArray>{});
    }

    void wholeTest_printsTheStoredQuestionsThenShowsTheCurrentOneAsStored()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Первый"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.click(u"BitBtn2"_s);
        m_editor.typeQuestion(u"Второй"_s, {u"а"_s, u""_s, u"б"_s}, {3});
        // BitBtn3 stores the question and stays on it. What is typed afterwards is not stored, so
        // the print must not contain it.
        m_editor.click(u"BitBtn3"_s);
        m_editor.typeQuestion(u"Не запомнен"_s, {u"x"_s, u"y"_s}, {2});
        print(1, true);

        // The mark is on option 3, "б", and stays with it although the blank option 2 is skipped.
        // The criteria follow the last question, and the count of 2 covers the stored questions
        // only.
        QCOMPARE(m_editor.word().paragraphs(),
                 (QStringList{u"Тест \"Дроби\"."_s, u""_s, u"Вопрос №1"_s, u"Первый"_s, u""_s,
                              u"Ответы:"_s, u"да (правильный)"_s, u"нет"_s, u""_s, u"Вопрос №2"_s,
                              u"Второй"_s, u""_s, u"Ответы:"_s, u"а"_s, u"б (правильный)"_s, u""_s,
                              u"Критерии оценки:"_s, u"Количество вопросов в тесте: 2"_s, u""_s}));
        // The unstored text is gone: after a whole-test print the current question is shown from
        // its stored form, blank option included.
        QCOMPARE(m_editor.shownText(), u"Второй"_s);
        QCOMPARE(m_editor.shownOptions(), (QStringList{u"а"_s, u""_s, u"б"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>{3});
    }

    void wholeTest_withAPictureGoneFromTheFolder_saysNothingAfterwards()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        attachPicture(fixture(u"flag.bmp"_s));
        m_editor.typeQuestion(u"Чей флаг?"_s, {u"наш"_s, u"чужой"_s}, {1});
        m_editor.click(u"BitBtn3"_s);
        // The file goes after the question was stored, so the question still names a picture that
        // cannot be read.
        QVERIFY(QFile::remove(QDir(m_editor.inStart(u"Дроби"_s)).filePath(u"flag.bmp"_s)));
        print(1, false);

        const QStringList paragraphs = m_editor.word().paragraphs();
        // The name of the file is printed even though no picture follows it.
        QVERIFY(paragraphs.contains(u"Файл рисунка: flag.bmp"_s));
        QVERIFY(m_editor.word().pictures().isEmpty());
        // The window returns to the placeholder, and the button offers to add a picture again.
        QVERIFY(!control<QLabel>(u"Image1"_s)->isVisible());
        QVERIFY(control<QLabel>(u"Image2"_s)->isVisible());
        QCOMPARE(control<QPushButton>(u"Button3"_s)->text(), u"Добавить"_s);
    }

    void failedPrint_showsTheReasonAndLeavesTheBoxes()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Не запомнен"_s, {u"x"_s, u"y"_s}, {2});
        m_editor.word().failAt(u"connect"_s, 1, u"Нет текстового процессора"_s);
        // The steps of print() are spelled out so that the error can be scripted after the notice
        // and before the print.
        openPanel();
        choose(1);
        m_editor.prompts().expectError(u"Нет текстового процессора"_s);
        printChosen();

        QVERIFY(!panelShown());
        // When connecting fails nothing else is called, not even release.
        QCOMPARE(m_editor.word().calls(), QStringList{u"connect"_s});
        // The whole test was chosen, yet the unstored text stays: the boxes are reloaded only by a
        // print that gets further than this.
        QCOMPARE(m_editor.shownText(), u"Не запомнен"_s);
    }

    void criteriaScreen_offersTheCriteriaAloneAndItsSwitchesHideThePanel()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Первый"_s, {u"да"_s, u"нет"_s}, {1});
        openPanel();
        // Button6 switches to the criteria screen, which also hides an open panel.
        m_editor.click(u"Button6"_s);
        QVERIFY(!panelShown());

        openPanel();
        QVERIFY(!radioGroup(1)->isVisible());
        QVERIFY(radioGroup(2)->isVisible());
        QVERIFY(!control<QCheckBox>(u"CheckBox6"_s)->isVisible());
        printChosen();
        // Only the heading and the criteria are printed; the question typed before does not
        // appear.
        QCOMPARE(m_editor.word().paragraphs(),
                 (QStringList{u"Тест \"Дроби\"."_s, u""_s, u"Критерии оценки:"_s,
                              u"Количество вопросов в тесте: 1"_s, u""_s}));
    }

    void print_runsUnderTheBusyCursorWhichGoesBeforeAnyMessage_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("whole test") << false;
        QTest::newRow("whole test that stops on its criteria") << true;
    }

    void print_runsUnderTheBusyCursorWhichGoesBeforeAnyMessage()
    {
        QFETCH(bool, fails);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        m_editor.typeQuestion(u"Первый"_s, {u"x"_s, u"y"_s}, {1});
        m_editor.click(u"BitBtn3"_s);
        QStringList cursors;
        // Notes the cursor at the moment of each word processor call, as the call's name followed
        // by "busy" or "-".
        m_editor.word().setOnCall([&](const QString &call) {
            const QCursor *cursor = QApplication::overrideCursor();
            cursors.append(call + u' ' +
                           (cursor && cursor->shape() == Qt::WaitCursor ? u"busy"_s : u"-"_s));
        });
        // The first criteria field is left empty, so working out a bound fails near the end of a
        // whole-test print. Button2 then goes back to the questions, where the whole test can be
        // chosen.
        if (fails) {
            m_editor.click(u"Button6"_s);
            FinishedTest::enterCriteria(m_editor, QString(), u"1"_s, QString());
            m_editor.click(u"Button2"_s);
        }
        openPanel();
        choose(1);
        if (fails)
            m_editor.prompts().expectError(u"'' не является целым числом"_s);
        // Set only after openPanel(): its notice would otherwise be recorded as "message -" and
        // spoil the check for the print that succeeds.
        m_editor.prompts().setOnShown([&](const QString &) {
            cursors.append(QApplication::overrideCursor() ? u"message busy"_s : u"message -"_s);
        });
        printChosen();

        QCOMPARE(cursors.first(), u"connect busy"_s);
        QVERIFY(cursors.contains(u"addDocument busy"_s));
        // A message is expected exactly in the failing case, and then with the busy cursor already
        // gone.
        QCOMPARE(cursors.contains(u"message -"_s), fails);
        QVERIFY(!cursors.contains(u"message busy"_s));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void criteriaPrint_takesTheBoxesAsTypedAndStopsWhereABoundCannotBeWorkedOut()
    {
        QVERIFY(FinishedTest::finish(m_editor, u"Дроби"_s, {u"Первый"_s, u"Второй"_s}));
        // The second field is blank and the first has a leading zero, to tell text printed as
        // typed from a number worked out.
        FinishedTest::enterCriteria(m_editor, u"02"_s, u""_s, u"1"_s, u"3"_s);
        openPanel();
        m_editor.prompts().expectError(u"'' не является целым числом"_s);
        QStringList callsWhenTold;
        // Copies the calls made up to the moment the message appears; afterwards the list would
        // already include the release.
        m_editor.prompts().setOnShown(
            [&](const QString &) { callsWhenTold = m_editor.word().calls(); });
        printChosen();

        // The reason is read before the word processor gets the half-built document.
        QVERIFY(!callsWhenTold.isEmpty());
        QVERIFY(!callsWhenTold.contains(u"release"_s));
        // The grade "5" line is complete, from "02" as typed to 2, the number of questions. The
        // print stops at the next grade, so no further grade line follows.
        QCOMPARE(m_editor.word().paragraphs(),
                 (QStringList{u"Тест \"Дроби\"."_s, u""_s, u"Критерии оценки:"_s,
                              u"Количество вопросов в тесте: 2"_s,
                              u"Оценка \"5\" - от 02 до 2 правильных ответов."_s, u""_s}));
        QCOMPARE(m_editor.word().calls().last(), u"release"_s);
    }

    void backFromTheCriteria_hidesThePanelAndTheQuestionChoicesReturn()
    {
        QVERIFY(FinishedTest::finish(m_editor, u"Дроби"_s, {u"Первый"_s}));
        openPanel();
        // Button2 leaves the criteria for the questions and hides the panel on the way.
        m_editor.click(u"Button2"_s);
        QVERIFY(!panelShown());

        openPanel();
        QVERIFY(radioGroup(1)->isVisible());
        QVERIFY(!radioGroup(2)->isVisible());
        QVERIFY(control<QCheckBox>(u"CheckBox6"_s)->isVisible());
    }

    void closingPanel_offersTheQuestionChoicesOverTheHiddenBoxes()
    {
        QVERIFY(FinishedTest::saveNewTest(m_editor, u"Дроби"_s));
        openPanel();
        QVERIFY(radioGroup(1)->isVisible());
        printChosen();

        // Skips the heading and the blank paragraph. The question is printed although its boxes
        // are hidden on the closing panel.
        QCOMPARE(m_editor.word().paragraphs().mid(2, 2),
                 (QStringList{u"Вопрос №1"_s, u"Сколько будет 2 + 2?"_s}));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
