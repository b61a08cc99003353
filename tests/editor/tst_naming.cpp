/*
 * Drives the editor form through the naming of a new test and the first steps after it, comparing
 * the widgets, the keyboard focus, the current directory and the disk with what is expected. QTest
 * calls init before a test function or data row and cleanup after it, so tests share the fixture
 * object but not a running editor. A test types a name into Edit6, announces the notice or
 * question it expects, then confirms. A refused name has to leave the naming box up and the
 * current directory alone; an accepted one makes a folder with an empty .kvz file, enters it and
 * shows question 1.
 */
#include "editorfixture.h"
#include "faultyfileservices.h"
#include "filebytes.h"
#include "finishedtest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Expected when the cause is neither the spelling of the name nor an existing folder: a plain file
// already has the name, or the test file can't be created.
const QString unexpectedError =
    u"Непредвиденная ошибка. Невозможно создать папку с таким именем."_s;

QString alreadyExists(const QString &name)
{
    return u"Не могу создать папку \""_s + name + u"\". Она уже существует."_s;
}

// The ways a user can accept a name. Return and keypad Enter are different key codes in Qt, so
// handling one does not cover the other.
enum class Confirm { OkButton, ReturnKey, KeypadEnter };

} // namespace

// Lets addColumn and QFETCH carry a Confirm. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Confirm)

class TestNaming : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;
    // Outlives the single test that uses it. The setting made there does not reach the others,
    // because init starts the editor without passing this object.
    FaultyFileServices m_faultyFiles;

    QLineEdit *edit6() const { return m_editor.control<QLineEdit>(u"Edit6"_s); }
    QPushButton *okButton() const { return m_editor.control<QPushButton>(u"Button4"_s); }
    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }

    // Keys go straight to the name field, while the click goes to the button. The click may
    // therefore take the focus from the field, which gives the later focus checks something to
    // prove.
    void confirm(Confirm how)
    {
        switch (how) {
        case Confirm::OkButton:
            QTest::mouseClick(okButton(), Qt::LeftButton);
            break;
        case Confirm::ReturnKey:
            QTest::keyClick(edit6(), Qt::Key_Return);
            break;
        case Confirm::KeypadEnter:
            QTest::keyClick(edit6(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        }
    }

    // The state after a refusal: naming box visible, question box hidden, window not maximised,
    // N10 and N11 disabled. goodName_makesTheFolderAndShowsBlankQuestionOne checks the opposite of
    // each. A failed QVERIFY returns from this helper only; the calling test is marked as failed
    // but carries on with its next line.
    void verifyNamingBoxStays()
    {
        QVERIFY(control<QGroupBox>(u"GroupBox6"_s)->isVisible());
        QVERIFY(!control<QGroupBox>(u"GroupBox1"_s)->isVisible());
        QVERIFY(!m_editor.form().isMaximized());
        QVERIFY(!control<QAction>(u"N10"_s)->isEnabled());
        QVERIFY(!control<QAction>(u"N11"_s)->isEnabled());
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // If the start fails here, QTest skips the test function, so the tests can count on a running
    // editor.
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void typedName_isTypedNormally()
    {
        m_editor.enterName(u"Дроби 5"_s);
        QTest::keyClick(edit6(), Qt::Key_Backspace);
        EditorFixture::type(edit6(), u"6"_s);
        QCOMPARE(edit6()->text(), u"Дроби 6"_s);
        // Typing alone must not touch the disk; the folder may appear only once the name is
        // confirmed.
        QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
    }

    void emptyName_asksForANameWithTheFocusInEdit6_data()
    {
        QTest::addColumn<Confirm>("how");
        QTest::newRow("Ok button") << Confirm::OkButton;
        QTest::newRow("Return key") << Confirm::ReturnKey;
    }

    void emptyName_asksForANameWithTheFocusInEdit6()
    {
        QFETCH(Confirm, how);
        // The expectation has to be in place before confirm, since QTest delivers the click or key
        // press before it returns and the notice comes up during that call.
        m_editor.prompts().expectNotice(u"Нужно ввести название теста"_s);
        confirm(how);
        QCOMPARE(QApplication::focusWidget(), edit6());
        verifyNamingBoxStays();
        QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
    }

    void existingFolder_namesItAndPutsTheFocusInEdit6()
    {
        const QString name = u"Дроби"_s;
        QVERIFY(QDir(m_editor.startDir()).mkdir(name));
        m_editor.enterName(name);
        m_editor.prompts().expectNotice(alreadyExists(name));
        QTest::mouseClick(okButton(), Qt::LeftButton);

        QCOMPARE(QApplication::focusWidget(), edit6());
        QCOMPARE(edit6()->text(), name);
        verifyNamingBoxStays();
        // The folder that was already there must not be given a .kvz file by the refused attempt.
        QVERIFY(EditorFixture::entriesOf(m_editor.inStart(name)).isEmpty());
        // An accepted name moves the current directory into the test folder, so an unchanged path
        // shows that the refusal came before that step.
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
    }

    void nameAgainstARule_saysTheRuleAndMakesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString trailing = u"Имя теста не может оканчиваться пробелом или точкой."_s;
        // Gives nine rows with names such as "Тест<1". The closing "1" keeps the reserved
        // character off the end, so the rule about endings cannot be what refuses the name.
        for (const QChar c : QStringView(u"<>:\"/\\|?*")) {
            QTest::addRow("reserved character %c", c.toLatin1())
                << (u"Тест"_s + c + u"1"_s)
                << u"Символ «%1» нельзя использовать в имени теста."_s.arg(c);
        }
        // The control character comes last, yet the message is about control characters, not about
        // the ending.
        QTest::newRow("control character")
            << u"Тест\x01"_s << u"Управляющие символы нельзя использовать в имени теста."_s;
        QTest::newRow("trailing dot") << u"name."_s << trailing;
        QTest::newRow("trailing blank") << u"name "_s << trailing;
        // Blanks count as a name with a bad ending, not as an empty name, so the request to enter
        // a name is not what appears here.
        QTest::newRow("blanks only") << u"   "_s << trailing;
        // The message quotes the part before the dot in the case it was typed: "con.txt" is
        // reported as «con», "COM9.x" as «COM9».
        const auto device = [](const QString &stem) {
            return u"Имя «%1» Windows отводит устройству, поэтому тест так назвать нельзя."_s.arg(
                stem);
        };
        QTest::newRow("device CON") << u"CON"_s << device(u"CON"_s);
        QTest::newRow("device with extension") << u"con.txt"_s << device(u"con"_s);
        QTest::newRow("device LPT1") << u"LPT1"_s << device(u"LPT1"_s);
        QTest::newRow("device COM9 with extension") << u"COM9.x"_s << device(u"COM9"_s);
        QTest::newRow("greek letter outside the code page")
            << u"Тест λ"_s << u"Символ «λ» нельзя использовать в имени теста."_s;
        QTest::newRow("fraction outside the code page")
            << u"Тест ½"_s << u"Символ «½» нельзя использовать в имени теста."_s;
        // The emoji is two UTF-16 units, 0xD83D and 0xDE00. The message has to quote both; code
        // going unit by unit would show half a character.
        QTest::newRow("character beyond 16 bits, named whole")
            << u"Тест 😀"_s << u"Символ «😀» нельзя использовать в имени теста."_s;
    }

    void nameAgainstARule_saysTheRuleAndMakesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // A control character cannot be typed, nor a pair of surrogates key by key; they come in
        // by pasting.
        if (name.contains(u'\x01') || name.contains(QChar(0xD83D)))
            edit6()->insert(name);
        else
            m_editor.enterName(name);
        // Makes sure the field took the name unchanged. Had it dropped a character, the rest would
        // be testing another name.
        QCOMPARE(edit6()->text(), name);
        m_editor.prompts().expectNotice(message);
        QTest::mouseClick(okButton(), Qt::LeftButton);

        // The name is to blame: the focus goes back to it, for the teacher to correct it.
        QCOMPARE(QApplication::focusWidget(), edit6());
        QCOMPARE(edit6()->text(), name);
        verifyNamingBoxStays();
        QVERIFY(EditorFixture::entriesOf(m_editor.startDir()).isEmpty());
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
    }

    void plainFileOfTheName_isAnUnexpectedError()
    {
        const QString name = u"Дроби"_s;
        // Occupies the name with a plain file. It is not a folder, so the message that the folder
        // already exists would be untrue.
        QVERIFY(writeFile(m_editor.inStart(name), "notes"));
        m_editor.enterName(name);
        m_editor.prompts().expectNotice(unexpectedError);
        QTest::keyClick(edit6(), Qt::Key_Return);

        verifyNamingBoxStays();
        QCOMPARE(EditorFixture::entriesOf(m_editor.startDir()), QStringList{name});
        // The five bytes of "notes" are still there, so the file was neither replaced nor emptied.
        QCOMPARE(QFileInfo(m_editor.inStart(name)).size(), 5);
    }

    void testFileThatCannotBeMade_isAnUnexpectedErrorAndLeavesTheFolderEmpty()
    {
        // init has already started an editor with its usual file services. It is finished first,
        // then started again with the failing ones; cleanup finishes this second run.
        m_editor.finish();
        m_faultyFiles.failOn(FaultyFileServices::Operation::CreateEmptyFile);
        QVERIFY(m_editor.start(&m_faultyFiles));
        const QString name = u"Дроби"_s;
        m_editor.enterName(name);
        m_editor.prompts().expectNotice(unexpectedError);
        QTest::keyClick(edit6(), Qt::Key_Return);

        verifyNamingBoxStays();
        // The folder is made before the file, and it stays when the file fails. The current
        // directory, checked below, has not moved into it.
        QCOMPARE(EditorFixture::entriesOf(m_editor.startDir()), QStringList{name});
        QVERIFY(EditorFixture::entriesOf(m_editor.inStart(name)).isEmpty());
        QCOMPARE(QDir::currentPath(), m_editor.startDir());
    }

    // Each row ends in a refusal for a different reason, after which the same good name is tried.
    void refusedNameThenAGoodOne_makesTheFolderDirectlyInTheStartFolder_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << u"Нужно ввести название теста"_s;
        QTest::newRow("against a rule")
            << u"a:b"_s << u"Символ «:» нельзя использовать в имени теста."_s;
        QTest::newRow("existing folder") << u"Старый"_s << alreadyExists(u"Старый"_s);
    }

    void refusedNameThenAGoodOne_makesTheFolderDirectlyInTheStartFolder()
    {
        QFETCH(QString, refused);
        QFETCH(QString, message);
        QDir start(m_editor.startDir());
        // Made for all rows, though only the last one needs it. A refused attempt must not enter
        // it, or the next folder would land inside "Старый".
        QVERIFY(start.mkdir(u"Старый"_s));
        m_editor.enterName(refused);
        m_editor.prompts().expectNotice(message);
        QTest::keyClick(edit6(), Qt::Key_Return);
        QVERIFY(control<QGroupBox>(u"GroupBox6"_s)->isVisible());

        const QString name = u"Новый"_s;
        QVERIFY(m_editor.nameTest(name));
        // The expected path is Новый/Новый.kvz directly under the start folder, so a folder nested
        // in some other one fails here.
        QVERIFY(QFileInfo(start.filePath(name + u"/"_s + name + u".kvz"_s)).isFile());
        QCOMPARE(QDir::currentPath(), start.filePath(name));
        QVERIFY(control<QGroupBox>(u"GroupBox1"_s)->isVisible());
    }

    void goodName_makesTheFolderAndShowsBlankQuestionOne_data()
    {
        QTest::addColumn<Confirm>("how");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ok button, cyrillic with blanks")
            << Confirm::OkButton << u"Дроби 5 класс №2"_s;
        QTest::newRow("Return key, latin") << Confirm::ReturnKey << u"Fractions"_s;
        // Only the end of a name is restricted: a blank in front and a dot inside are accepted,
        // and the folder keeps the blank.
        QTest::newRow("keypad Enter, leading blank and inner dot")
            << Confirm::KeypadEnter << u" Тест 1.2"_s;
    }

    void goodName_makesTheFolderAndShowsBlankQuestionOne()
    {
        QFETCH(Confirm, how);
        QFETCH(QString, name);
        m_editor.enterName(name);
        confirm(how);

        const QString folder = m_editor.inStart(name);
        QCOMPARE(EditorFixture::entriesOf(m_editor.startDir()), QStringList{name});
        QCOMPARE(EditorFixture::entriesOf(folder), QStringList{name + u".kvz"_s});
        // Naming creates the file but writes nothing to it.
        QCOMPARE(QFileInfo(QDir(folder).filePath(name + u".kvz"_s)).size(), 0);
        QCOMPARE(QDir::currentPath(), folder);

        QVERIFY(!control<QGroupBox>(u"GroupBox6"_s)->isVisible());
        // QVERIFY2 prints the object name, without which a failure in the loop would not tell
        // which control was hidden.
        for (const QString &member : {u"GroupBox7"_s, u"RxLabel1"_s, u"RxLabel3"_s, u"GroupBox1"_s,
                                      u"GroupBox2"_s, u"GroupBox3"_s, u"GroupBox4"_s, u"BitBtn1"_s,
                                      u"BitBtn3"_s, u"BitBtn2"_s, u"Button6"_s, u"Image2"_s})
            QVERIFY2(control<QWidget>(member)->isVisible(), qPrintable(member));
        for (const QString &other : {u"MediaPlayer1"_s, u"Image1"_s, u"GroupBox5"_s, u"Panel1"_s,
                                     u"Panel2"_s, u"Panel3"_s})
            QVERIFY2(!control<QWidget>(other)->isVisible(), qPrintable(other));

        QCOMPARE(control<QLabel>(u"RxLabel2"_s)->text(), name);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"1"_s);
        QVERIFY(!control<QPushButton>(u"BitBtn1"_s)->isEnabled());
        QVERIFY(control<QPushButton>(u"BitBtn2"_s)->isEnabled());
        QVERIFY(control<QAction>(u"N10"_s)->isEnabled());
        QVERIFY(control<QAction>(u"N11"_s)->isEnabled());
        QVERIFY(m_editor.form().isMaximized());
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"GroupBox1"_s));

        // From here on, the question must be blank: no text, five empty answers, no marks, and
        // both buttons offering to add.
        QVERIFY(control<QPlainTextEdit>(u"Memo1"_s)->toPlainText().isEmpty());
        for (int place = 1; place <= 5; ++place) {
            QVERIFY(control<QLineEdit>(u"Edit%1"_s.arg(place))->text().isEmpty());
            QVERIFY(!control<QCheckBox>(u"CheckBox%1"_s.arg(place))->isChecked());
        }
        QCOMPARE(control<QPushButton>(u"Button1"_s)->text(), u"Добавить"_s);
        QCOMPARE(control<QPushButton>(u"Button3"_s)->text(), u"Добавить"_s);
        QVERIFY(control<QLabel>(u"Label2"_s)->text().isEmpty());
    }

    void enterInAnAnswerBox_movesToTheNextOne_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Edit1 to Edit2") << 1 << 2;
        QTest::newRow("Edit2 to Edit3") << 2 << 3;
        QTest::newRow("Edit3 to Edit4") << 3 << 4;
        QTest::newRow("Edit4 to Edit5") << 4 << 5;
        // The last box has no successor, so Return leaves the focus where it is.
        QTest::newRow("Edit5 stays") << 5 << 5;
    }

    void enterInAnAnswerBox_movesToTheNextOne()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        auto *box = control<QLineEdit>(u"Edit%1"_s.arg(from));
        box->setFocus();
        EditorFixture::type(box, u"ответ"_s);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"Edit%1"_s.arg(to)));
        // Return moves the focus without changing the answer just typed.
        QCOMPARE(box->text(), u"ответ"_s);
    }

    // Unlike the answer boxes, the question field keeps Return for itself: it breaks the line and
    // holds the focus.
    void enterInTheQuestionBox_startsANewLine()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        auto *memo = control<QPlainTextEdit>(u"Memo1"_s);
        memo->setFocus();
        EditorFixture::type(memo, u"Сколько"_s);
        QTest::keyClick(memo, Qt::Key_Return);
        EditorFixture::type(memo, u"будет?"_s);
        QCOMPARE(memo->toPlainText(), u"Сколько\nбудет?"_s);
        QCOMPARE(QApplication::focusWidget(), memo);
    }

    void tabInTheAnswerBox_goesThroughTheOptionsThenTheMarks()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        control<QLineEdit>(u"Edit1"_s)->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 0; step < 9; ++step) {
            // The key goes to whichever widget has the focus now, so the walk follows the real tab
            // order. Nine presses after Edit1 give the ten names compared below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, QStringList({u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Edit4"_s, u"Edit5"_s,
                                       u"CheckBox1"_s, u"CheckBox2"_s, u"CheckBox3"_s,
                                       u"CheckBox4"_s, u"CheckBox5"_s}));
    }

    void maximisedWindow_keepsTheControlsToTheirAnchors()
    {
        QWidget *clientArea = m_editor.form().centralWidget();
        const QSize design = TForm1::designClientSize;
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        // The window system may apply maximising some time after the call, so this waits for the
        // larger size. Measuring at once could give a growth of zero and prove nothing.
        QTRY_VERIFY(clientArea->width() > design.width() && clientArea->height() > design.height());
        const QSize growth = clientArea->size() - design;

        const QRect question = control<QWidget>(u"GroupBox1"_s)->geometry();
        // Position fixed, size growing with the window. If the client area gained 1000 by 500
        // pixels, the box would be 1602 by 573, still at 16, 72.
        QCOMPARE(question, QRect(16, 72, 602 + growth.width(), 73 + growth.height()));

        const QRect finish = control<QWidget>(u"Button6"_s)->geometry();
        // The button keeps its distance from the right and bottom edges: 632 - 619 = 13 pixels and
        // 437 - 423 = 14 pixels, whatever the window size.
        QCOMPARE(clientArea->width() - (finish.x() + finish.width()), 632 - (398 + 221));
        QCOMPARE(clientArea->height() - (finish.y() + finish.height()), 437 - (400 + 23));

        // These two keep their size and top edge, while their centre keeps its share of the width.
        // For Panel1 that is (69 + 249.5) / 632, about 0.504.
        for (const QString &panel : {u"Panel1"_s, u"GroupBox5"_s}) {
            const QRect place = control<QWidget>(panel)->geometry();
            const QRect designPlace =
                panel == u"Panel1"_s ? QRect(69, 146, 499, 93) : QRect(117, 62, 405, 285);
            QCOMPARE(place.size(), designPlace.size());
            QCOMPARE(place.y(), designPlace.y());
            const double fraction = (place.x() + place.width() / 2.0) / clientArea->width();
            const double designFraction = (designPlace.x() + designPlace.width() / 2.0) / 632;
            // Allows less than one pixel of difference, because x is a whole number and the exact
            // centre may fall between pixels.
            QVERIFY2(qAbs(fraction - designFraction) < 1.0 / clientArea->width(),
                     qPrintable(panel));
        }
    }

    void confirmedName_makesTheTestUnsavedAgain()
    {
        QVERIFY(FinishedTest::saveNewTest(m_editor, u"Дроби"_s));
        // Kept to show at the end that the second test left the saved file byte for byte as it
        // was.
        const QByteArray saved = readFile(m_editor.inStart(u"Дроби/Дроби.kvz"_s));
        // From the closing panel back to the questions, where a new test can begin.
        m_editor.click(u"Button9"_s);
        m_editor.click(u"Button2"_s);
        m_editor.prompts().expectQuestion(
            u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s,
            Prompts::Answer::Yes);
        control<QAction>(u"N8"_s)->trigger();
        QVERIFY(m_editor.nameTest(u"Проценты"_s));
        // The closing question is the proof: had the saved state of the first test carried over to
        // the second, there would be nothing to ask about.
        m_editor.prompts().expectQuestion(u"Закрыть программу без сохранения?"_s,
                                          Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        // Confirming "Проценты" made a folder, and closing without saving has to take it away
        // again, leaving only the saved test.
        QCOMPARE(EditorFixture::entriesOf(m_editor.startDir()), QStringList{u"Дроби"_s});
        QCOMPARE(readFile(m_editor.inStart(u"Дроби/Дроби.kvz"_s)), saved);
    }
};

// Creates the QApplication and runs the private slots. The .moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestNaming)
#include "tst_naming.moc"
