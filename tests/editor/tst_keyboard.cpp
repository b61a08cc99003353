/*
 * Puts the editor window in a chosen situation, presses a key and checks what that key did. Each
 * data-driven test names a Place, and reach() walks a freshly started editor there by clicks and
 * typing. The test then queues the prompts the key should bring, sends the key, and compares a
 * control's property, the prompts shown or a panel's visibility. The fixture is shared by the
 * whole class, but init() starts it and cleanup() finishes it around each data row, so no row
 * builds on the one before. Expected prompts have to be queued before the key goes out, because
 * the command runs while the key is being handled.
 */
#include "editorfixture.h"
#include "finishedtest.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString testName = u"Дроби"_s;
const QString printNoticeText = u"Печать будет производиться из программы Recording Writer"_s;
const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;

// Where the teacher is when the key is pressed.
enum class Place {
    StartUp,
    NameTyped,
    // Named, the first question blank.
    Named,
    // Named, the first question typed and valid.
    QuestionTyped,
    QuestionTwo,
    Criteria,
    CriteriaTyped,
    // The save is done and the closing panel, Panel1, is still up.
    Saved,
    Help,
    Print,
    // Two panels are up at once, so here Escape has to choose between them.
    HelpOverPrint,
};

} // namespace

// Lets addColumn() and QFETCH carry a Place. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(Place)

// The keyboard as on every desktop: Enter clicks the focused button, the File menu's standard
// keys, Escape leaves the panel on top.
class TestKeyboard : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    // Brings an editor that has just started to the given place. Later places are built on earlier
    // ones by recursion: QuestionTwo goes through QuestionTyped, which names the test first. It
    // returns false as soon as a step reports failure, and the callers wrap it in QVERIFY so that
    // the row stops there instead of pressing keys in the wrong place. It relies on the state
    // init() leaves, so a row calls it once.
    bool reach(Place place)
    {
        switch (place) {
        case Place::StartUp:
            return true;
        case Place::NameTyped:
            m_editor.enterName(testName);
            return true;
        case Place::Named:
            return m_editor.nameTest(testName);
        case Place::QuestionTyped:
            if (!m_editor.nameTest(testName))
                return false;
            // The last argument lists the right answers counted from one, so {1} makes "4" the
            // right one.
            m_editor.typeQuestion(u"Сколько будет 2 + 2?"_s, {u"4"_s, u"5"_s}, {1});
            return true;
        case Place::QuestionTwo:
            if (!reach(Place::QuestionTyped))
                return false;
            m_editor.click(u"BitBtn2"_s);
            return true;
        case Place::Criteria:
            return FinishedTest::finish(m_editor, testName, {u"Сколько будет 2 + 2?"_s});
        case Place::CriteriaTyped:
            if (!reach(Place::Criteria))
                return false;
            // Button5 is left unpressed here, because pressing it is the job of the Enter key in
            // the "save" row.
            FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
            return true;
        case Place::Saved:
            return FinishedTest::saveNewTest(m_editor, testName);
        case Place::Help:
            m_editor.control<QAction>(u"N5"_s)->trigger();
            return true;
        case Place::Print:
            if (!m_editor.nameTest(testName))
                return false;
            // The notice is queued first because trigger() runs the command before it returns, and
            // the notice comes up on the way.
            m_editor.prompts().expectNotice(printNoticeText);
            m_editor.control<QAction>(u"N11"_s)->trigger();
            return true;
        case Place::HelpOverPrint:
            // The help is opened second so that it lies over the print panel.
            return reach(Place::Print) && reach(Place::Help);
        }
        // Reached only with a value outside the enum, since each case above returns.
        return false;
    }

    // The widget a real key press would go to. QApplication::focusWidget() is null when no widget
    // of the application has the focus, and the fallback then keeps a null pointer from reaching
    // QTest.
    static QWidget *focused(QWidget *fallback)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : fallback;
    }

    // Reads a property by name as text, so that one table can check captions and visibility alike:
    // a bool comes back as "true" or "false". A property the control lacks gives an empty string,
    // which fails against the non-empty values expected here.
    QString shown(const QString &control, const char *property) const
    {
        return m_editor.control<QObject>(control)->property(property).toString();
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // Qt Test calls this before each data row, so each row gets a window of its own.
    void init() { QVERIFY(m_editor.start()); }
    // Also runs after a row that failed, so the next row can start its editor.
    void cleanup() { m_editor.finish(); }

    // Some rows expect a change, such as RxLabel3 going from 1 to 2. Others expect the state from
    // before the click, because the prompt in between was refused or cancelled.
    void enterOnAFocusedButton_clicksIt_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("button");
        // What the teacher is asked, in order: "notice: …", "question No: …", "picture", "sound".
        QTest::addColumn<QStringList>("prompts");
        // A control, its property and what it reads after the click.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("Ok names the test") << Place::NameTyped << u"Button4"_s << QStringList()
                                           << u"GroupBox1"_s << u"visible"_s << u"true"_s;
        QTest::newRow("next question") << Place::QuestionTyped << u"BitBtn2"_s << QStringList()
                                       << u"RxLabel3"_s << u"text"_s << u"2"_s;
        QTest::newRow("previous question") << Place::QuestionTwo << u"BitBtn1"_s << QStringList()
                                           << u"RxLabel3"_s << u"text"_s << u"1"_s;
        // The question is blank here, so the click brings a notice and the question box stays up.
        QTest::newRow("remember checks the question")
            << Place::Named << u"BitBtn3"_s << QStringList{u"notice: Введите текст вопроса"_s}
            << u"GroupBox1"_s << u"visible"_s << u"true"_s;
        QTest::newRow("finishing") << Place::QuestionTyped << u"Button6"_s << QStringList()
                                   << u"GroupBox5"_s << u"visible"_s << u"true"_s;
        // The dialog is cancelled, so the caption still offers to add a picture. The sound row
        // below works the same way.
        QTest::newRow("picture's add") << Place::Named << u"Button3"_s << QStringList{u"picture"_s}
                                       << u"Button3"_s << u"text"_s << u"Добавить"_s;
        QTest::newRow("sound's add") << Place::Named << u"Button1"_s << QStringList{u"sound"_s}
                                     << u"Button1"_s << u"text"_s << u"Добавить"_s;
        QTest::newRow("back from the criteria") << Place::Criteria << u"Button2"_s << QStringList()
                                                << u"GroupBox5"_s << u"visible"_s << u"false"_s;
        QTest::newRow("save") << Place::CriteriaTyped << u"Button5"_s << QStringList()
                              << u"Panel1"_s << u"visible"_s << u"true"_s;
        QTest::newRow("back from the closing panel")
            << Place::Saved << u"Button9"_s << QStringList() << u"Panel1"_s << u"visible"_s
            << u"false"_s;
        // The answer is No, so the closing panel has to be there still.
        QTest::newRow("exit from the closing panel")
            << Place::Saved << u"Button7"_s << QStringList{u"question No: Закрыть программу?"_s}
            << u"Panel1"_s << u"visible"_s << u"true"_s;
        QTest::newRow("close the help") << Place::Help << u"Button8"_s << QStringList()
                                        << u"Panel2"_s << u"visible"_s << u"false"_s;
        QTest::newRow("print") << Place::Print << u"Button10"_s << QStringList() << u"Panel3"_s
                               << u"visible"_s << u"false"_s;
        QTest::newRow("cancel the print") << Place::Print << u"Button11"_s << QStringList()
                                          << u"Panel3"_s << u"visible"_s << u"false"_s;
    }

    void enterOnAFocusedButton_clicksIt()
    {
        QFETCH(Place, place);
        QFETCH(QString, button);
        QFETCH(QStringList, prompts);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QVERIFY(reach(place));
        // Turns the table's short forms into scripted answers, in the order the prompts will
        // appear. The numbers cut off the prefixes: "notice: " has 8 characters and "question No:
        // " has 13, so "notice: X" leaves "X". For the picture and sound dialogs an empty path
        // means that the user cancels.
        for (const QString &prompt : prompts) {
            if (prompt.startsWith(u"notice: "_s))
                m_editor.prompts().expectNotice(prompt.mid(8));
            else if (prompt.startsWith(u"question No: "_s))
                m_editor.prompts().expectQuestion(prompt.mid(13), Prompts::Answer::No);
            else if (prompt == u"picture"_s)
                m_editor.prompts().expectOpenPicture(QString());
            else
                m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s, QString());
        }
        auto *pushButton = m_editor.control<QPushButton>(button);
        pushButton->setFocus();
        // keyClick() delivers to the widget it is given whether that has the focus or not, so the
        // row first proves that the button can take the focus.
        QVERIFY(pushButton->hasFocus());
        QTest::keyClick(pushButton, Qt::Key_Return);

        // The property name's bytes are a temporary that lives until shown() has returned, so the
        // pointer into it is good for the whole call.
        QCOMPARE(shown(control, property.toLatin1().constData()), value);
    }

    // The letter goes first: the number must still read 1 after it, and exactly 2 after Enter. A
    // letter that clicked, or an Enter that clicked twice, would show in the number.
    void keypadEnter_clicksTooAndOtherKeysDoNot()
    {
        QVERIFY(reach(Place::QuestionTyped));
        auto *next = m_editor.control<QPushButton>(u"BitBtn2"_s);
        next->setFocus();
        QTest::keyClick(next, Qt::Key_A);
        QCOMPARE(shown(u"RxLabel3"_s, "text"), u"1"_s);
        // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, while the main one
        // is Key_Return, so the two need separate tests.
        QTest::keyClick(next, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(shown(u"RxLabel3"_s, "text"), u"2"_s);
    }

    void fileMenu_showsTheStandardKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        // The standard keys are taken from Qt and not spelled out, because they differ between
        // platforms.
        QTest::newRow("open") << u"N3"_s << QKeySequence(QKeySequence::Open);
        QTest::newRow("new test") << u"N8"_s << QKeySequence(QKeySequence::New);
        QTest::newRow("print") << u"N11"_s << QKeySequence(QKeySequence::Print);
        // Where the platform has no key for quitting, Ctrl+Q as on a Linux desktop.
        const QKeySequence quit(QKeySequence::Quit);
        QTest::newRow("exit") << u"N7"_s << (quit.isEmpty() ? QKeySequence(u"Ctrl+Q"_s) : quit);
    }

    void fileMenu_showsTheStandardKeys()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        // An item without a shortcut has an empty sequence, so an empty expectation would match it
        // and prove nothing.
        QVERIFY(!keys.isEmpty());
        QCOMPARE(m_editor.control<QAction>(item)->shortcut(), keys);
    }

    void standardKeys_runTheirCommandThroughItsQuestion_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QKeySequence>("keys");
        // The question or notice the command shows first; empty when the item is disabled there.
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("isQuestion");
        const QString closeUnsaved = u"Закрыть программу без сохранения?"_s;
        const QKeySequence open(QKeySequence::Open);
        const QKeySequence newTest(QKeySequence::New);
        const QKeySequence print(QKeySequence::Print);
        // Written out because the platform's own quit sequence may be empty, as the table above
        // allows for.
        const QKeySequence quit(u"Ctrl+Q"_s);
        QTest::newRow("open on the naming box") << Place::StartUp << open << openQuestion << true;
        QTest::newRow("open on a question") << Place::Named << open << openQuestion << true;
        // With an empty prompt the test does not look at isQuestion, so its value in the disabled
        // rows has no effect.
        QTest::newRow("open on the criteria: disabled")
            << Place::Criteria << open << QString() << true;
        QTest::newRow("new test on a question")
            << Place::Named << newTest << newTestQuestion << true;
        QTest::newRow("new test on the criteria: disabled")
            << Place::Criteria << newTest << QString() << true;
        QTest::newRow("print before a name: disabled")
            << Place::StartUp << print << QString() << false;
        QTest::newRow("print on a question") << Place::Named << print << printNoticeText << false;
        QTest::newRow("exit at start-up") << Place::StartUp << quit << closeUnsaved << true;
        QTest::newRow("exit on a question") << Place::Named << quit << closeUnsaved << true;
        // After a save nothing would be lost, so the question leaves out the words about closing
        // without saving.
        QTest::newRow("exit after a save")
            << Place::Saved << quit << u"Закрыть программу?"_s << true;
    }

    void standardKeys_runTheirCommandThroughItsQuestion()
    {
        QFETCH(Place, place);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, prompt);
        QFETCH(bool, isQuestion);
        QVERIFY(reach(place));
        // Getting to the place may have shown prompts of its own, so only the growth of the list
        // is compared.
        const QStringList shownBefore = m_editor.prompts().shownTexts();
        if (!prompt.isEmpty() && isQuestion)
            m_editor.prompts().expectQuestion(prompt, Prompts::Answer::No);
        else if (!prompt.isEmpty())
            m_editor.prompts().expectNotice(prompt);
        QTest::keySequence(focused(&m_editor.form()), keys);

        // One text more for a live command and none for a disabled item. A disabled item that ran
        // anyway would be caught here by the count.
        QCOMPARE(m_editor.prompts().shownTexts().size(),
                 shownBefore.size() + (prompt.isEmpty() ? 0 : 1));
        // No to the question keeps everything: the window stays open.
        QVERIFY(m_editor.form().isVisible());
    }

    // One Escape closes one panel: only the row with both panels open still expects the print
    // panel afterwards.
    void escape_closesThePanelOnTop_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<bool>("helpAfter");
        QTest::addColumn<bool>("printAfter");
        QTest::newRow("help") << Place::Help << false << false;
        QTest::newRow("print panel") << Place::Print << false << false;
        QTest::newRow("help over the print panel: the help goes first")
            << Place::HelpOverPrint << false << true;
    }

    void escape_closesThePanelOnTop()
    {
        QFETCH(Place, place);
        QFETCH(bool, helpAfter);
        QFETCH(bool, printAfter);
        QVERIFY(reach(place));
        QTest::keyClick(focused(&m_editor.form()), Qt::Key_Escape);

        // Both panels are checked in each row, so closing the wrong one fails as surely as closing
        // none.
        QCOMPARE(m_editor.control<QWidget>(u"Panel2"_s)->isVisible(), helpAfter);
        QCOMPARE(m_editor.control<QWidget>(u"Panel3"_s)->isVisible(), printAfter);
    }
};

// Supplies main(). The moc file has to be included after it because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
