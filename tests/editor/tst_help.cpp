/*
 * Checks the help panel, the font command and the about box by driving the editor window as a user
 * would. Menu actions, key presses and clicks go in through the window's own controls, and the
 * results are read back from geometry, visibility, focus and fonts. The window is started and
 * finished around each row, so a font or scroll position set by one row is not meant to reach the
 * next. Answers of the font, file and notice prompts are queued before the action that asks for
 * them.
 */
#include "editorfixture.h"
#include "help/helptext.h"
#include "help/taboutbox.h"
#include "platform/windowslook.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// Notes, for the F1 presses that reach a control, whether the help was already showing then.
class KeyWitness final : public QObject
{
public:
    KeyWitness(QWidget *control, const QWidget *helpPanel) : m_helpPanel(helpPanel)
    {
        // The filter sees an event before the control handles it, so what is noted is the state at
        // the moment of arrival. Qt drops the filter when this object is destroyed, so a witness
        // may live on the stack.
        control->installEventFilter(this);
    }

    QList<bool> helpShownOnArrival;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1)
            helpShownOnArrival.append(m_helpPanel->isVisible());
        // False passes the event on, so watching does not change what the control does.
        return false;
    }

private:
    const QWidget *m_helpPanel;
};

// True for the container itself as well as for what it holds, since isAncestorOf() leaves the
// widget itself out. A null widget, which childAt() gives where there is no child, counts as
// outside.
bool inside(const QWidget *widget, const QWidget *container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    QFrame *helpPanel() const { return control<QFrame>(u"Panel2"_s); }
    QAction *menuItem(const QString &name) const { return control<QAction>(name); }

    QList<TAboutBox *> shownAboutBoxes() const
    {
        QList<TAboutBox *> shown;
        // Going through the application's windows rather than the form's children also finds a
        // second box that has another parent or none.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<TAboutBox *>(window); box && box->isVisible())
                shown.append(box);
        }
        return shown;
    }

    // Everything of the window but the question and answer boxes, with its font.
    QHash<QWidget *, QFont> otherFonts()
    {
        QList<const QWidget *> fontBoxes;
        for (const QString &name :
             {u"Memo1"_s, u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Edit4"_s, u"Edit5"_s})
            fontBoxes.append(control<QWidget>(name));
        QHash<QWidget *, QFont> fonts;
        // Parts of a font box, such as the viewport of the memo, are left out with it, as inside()
        // goes by ancestry. The about box is a descendant of the form and so is included.
        for (QWidget *widget : m_editor.form().findChildren<QWidget *>()) {
            if (std::none_of(fontBoxes.cbegin(), fontBoxes.cend(),
                             [widget](const QWidget *box) { return inside(widget, box); }))
                fonts.insert(widget, widget->font());
        }
        return fonts;
    }

    // Compares the fonts as requested, not the faces the system finds for them, so a family that
    // is not installed still compares equal to itself.
    void expectFontBoxes(const QFont &font) const
    {
        for (const QString &name :
             {u"Memo1"_s, u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Edit4"_s, u"Edit5"_s})
            QVERIFY2(control<QWidget>(name)->font() == font, qPrintable(name));
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void helpPanel_hiddenAtStartWithItsControlsAnchored_data()
    {
        // Geometry is relative to the parent. The panel leaves 6 at the sides and 8 above and
        // below: 6 + 620 + 6 = 632 wide at first, 6 + 820 + 6 = 832 once grown.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QRect>("grown");
        QTest::addColumn<QString>("text");
        // The window's client area grows by 200 x 100, the panel with it.
        QTest::newRow("panel, all edges")
            << u"Panel2"_s << QRect(6, 8, 620, 421) << QRect(6, 8, 820, 521) << QString();
        QTest::newRow("frame, all edges")
            << u"Bevel4"_s << QRect(12, 32, 596, 351) << QRect(12, 32, 796, 451) << QString();
        // Anchored on neither side, it moves by half of the added width: 261 + 200 / 2 = 361,
        // keeping its own width.
        QTest::newRow("title, top only: stays centred")
            << u"Label10"_s << QRect(261, 8, 101, 19) << QRect(361, 8, 101, 19)
            << u"С П Р А В К А"_s;
        QTest::newRow("text, all edges")
            << u"Memo2"_s << QRect(18, 38, 584, 339) << QRect(18, 38, 784, 439) << QString();
        QTest::newRow("close button, bottom only: centred under the text")
            << u"Button8"_s << QRect(259, 392, 105, 21) << QRect(359, 492, 105, 21)
            << u"Закрыть справку"_s;
    }

    void helpPanel_hiddenAtStartWithItsControlsAnchored()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QRect, grown);
        QFETCH(QString, text);
        const QWidget *widget = control<QWidget>(name);
        QVERIFY(widget);
        QVERIFY(!helpPanel()->isVisible());
        QCOMPARE(widget->geometry(), place);
        if (!text.isEmpty())
            QCOMPARE(widget->property("text").toString(), text);

        TForm1 &form = m_editor.form();
        // The form's height includes the menu bar, so that part is added back to make the client
        // area exactly 537 high.
        const int menuHeight = form.height() - form.centralWidget()->height();
        form.resize(832, 537 + menuHeight);
        QTRY_COMPARE(form.centralWidget()->size(), QSize(832, 537));
        QCOMPARE(widget->geometry(), grown);
    }

    void helpText_readOnlyCentredInMsSansSerif10WithoutWrappedLines()
    {
        auto *memo = control<QPlainTextEdit>(u"Memo2"_s);
        QCOMPARE(memo->toPlainText(), HelpText::lines().join(u'\n'));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->font().family(), u"MS Sans Serif"_s);
        QCOMPARE(memo->font().pointSize(), 10);
        // font() gives the family asked for, QFontInfo the one in use, so the two differ where a
        // substitute stands in for MS Sans Serif.
        QCOMPARE(QFontInfo(memo->font()).family(), u"Liberation Sans"_s);
        QVERIFY(control<QLabel>(u"Label10"_s)->font().bold());

        // Shown first, so that the viewport has its real width when the lines are measured.
        N5Click_show();
        const QFontMetrics metrics(memo->font());
        const int width = memo->viewport()->width();
        // Each block is one line of the help text; a second layout line in a block would mean that
        // it wrapped.
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            const QString where = u"line %1: \"%2\""_s.arg(block.blockNumber() + 1).arg(line);
            // Asking for its place lays the block out.
            memo->document()->documentLayout()->blockBoundingRect(block);
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(where));
            if (line.trimmed().isEmpty())
                continue;
            QTextCursor start(block);
            const int left = memo->cursorRect(start).left();
            const int centred = (width - metrics.horizontalAdvance(line)) / 2;
            QVERIFY2(std::abs(left - centred) <= 6,
                     qPrintable(where + u" starts at %1, not %2"_s.arg(left).arg(centred)));
            // cursorRect() is in viewport coordinates, so the walk ends at the first line with
            // text that reaches below the visible part.
            if (memo->cursorRect(start).bottom() > memo->viewport()->height())
                break;
        }
    }

    void f1_opensTheHelpFromAnyFocusedBoxWhateverTheModifiers_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        const QList<std::pair<const char *, Qt::KeyboardModifiers>> modifiers{
            {"alone", Qt::NoModifier},
            {"Shift", Qt::ShiftModifier},
            {"Ctrl", Qt::ControlModifier},
            {"Alt", Qt::AltModifier},
            {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier},
        };
        for (const QString &focused : {u"Edit6"_s, u"Memo1"_s, u"Edit3"_s, u"BitBtn2"_s}) {
            for (const auto &[held, modifier] : modifiers) {
                QTest::addRow("F1 %s in %s", held, qPrintable(focused))
                    << focused << int(Qt::Key_F1) << int(modifier) << true;
            }
        }
        QTest::newRow("F2 in Edit6: not the help key")
            << u"Edit6"_s << int(Qt::Key_F2) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+F2 in Memo1")
            << u"Memo1"_s << int(Qt::Key_F2) << int(Qt::ShiftModifier) << false;
    }

    void f1_opensTheHelpFromAnyFocusedBoxWhateverTheModifiers()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        // The Edit6 rows run on the window as it starts; the other controls are used once a test
        // has a name.
        if (focused != u"Edit6"_s)
            QVERIFY(m_editor.nameTest(u"Химия"_s));
        auto *box = control<QWidget>(focused);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // Installed once the focus has settled. The opening rows demand exactly one entry, true:
        // an empty list would mean the key never reached the box, false that it came before the
        // panel was shown.
        KeyWitness witness(box, helpPanel());

        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(helpPanel()->isVisible(), opens);
        QCOMPARE(QApplication::focusWidget(), box);
        // The key still reaches the box, after the window has seen it.
        if (opens)
            QCOMPARE(witness.helpShownOnArrival, QList<bool>{true});
    }

    void helpCommand_showsThePanelAndLeavesTheFocus()
    {
        auto *name = control<QLineEdit>(u"Edit6"_s);
        menuItem(u"N5"_s)->trigger();
        QVERIFY(helpPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), name);
        // A second trigger must leave the panel open: the command shows the help and does not
        // toggle it.
        menuItem(u"N5"_s)->trigger();
        QVERIFY(helpPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), name);
    }

    void closeButton_hidesTheHelpAndTheTextKeepsItsPlace()
    {
        auto *memo = control<QPlainTextEdit>(u"Memo2"_s);
        N5Click_show();
        QScrollBar *scroll = memo->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        QTest::keyClick(memo, Qt::Key_PageDown);
        QTest::keyClick(memo, Qt::Key_PageDown);
        const int place = scroll->value();
        QVERIFY(place > 0);

        m_editor.click(u"Button8"_s);
        QVERIFY(!helpPanel()->isVisible());
        // Reopened by the key here and by the menu further down, as both ways must keep the scroll
        // position.
        QTest::keyClick(control<QWidget>(u"Edit6"_s), Qt::Key_F1);
        QVERIFY(helpPanel()->isVisible());
        QCOMPARE(scroll->value(), place);
        m_editor.click(u"Button8"_s);
        menuItem(u"N5"_s)->trigger();
        QCOMPARE(scroll->value(), place);
    }

    // The print command comes with the printing work; its panel is shown here as that command
    // shows it.
    void helpOverThePrintPanel_coversItAndLeavesItThereWhenClosed()
    {
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        QWidget *clientArea = m_editor.form().centralWidget();
        auto *printPanel = control<QFrame>(u"Panel3"_s);
        m_editor.prompts().expectNotice(
            u"Печать будет производиться из программы Recording Writer"_s);
        menuItem(u"N11"_s)->trigger();
        QVERIFY(printPanel->isVisible());
        // Taken relative to the panel's parent and used below as a point of the client area, so
        // the panel has to be a direct child of it. The memo may lie deeper, so its point goes
        // through mapTo().
        const QPoint printCentre = printPanel->geometry().center();
        const QPoint questionText = control<QWidget>(u"Memo1"_s)->mapTo(clientArea, QPoint(4, 4));

        QTest::keyClick(control<QWidget>(u"Memo1"_s), Qt::Key_F1);
        // childAt() gives the visible child on top at that point, so a hit inside the help panel
        // means that the help covers what lies there.
        QVERIFY(inside(clientArea->childAt(printCentre), helpPanel()));
        QVERIFY(inside(clientArea->childAt(questionText), helpPanel()));

        m_editor.click(u"Button8"_s);
        QVERIFY(printPanel->isVisible());
        QVERIFY(inside(clientArea->childAt(printCentre), printPanel));
    }

    void fontChange_goesToTheQuestionAndAnswerBoxesOnlyAndSurvivesMoving()
    {
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        const QHash<QWidget *, QFont> before = otherFonts();
        const QFont chosen(u"Liberation Serif"_s, 12, QFont::Bold, true);
        m_editor.prompts().expectFont(chosen);
        menuItem(u"N10"_s)->trigger();
        expectFontBoxes(chosen);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(it.key()->font() == it.value(), qPrintable(it.key()->objectName()));
        auto *about = m_editor.form().findChild<TAboutBox *>();
        QCOMPARE(about->font(), before.value(about));

        m_editor.typeQuestion(u"H2O — это"_s, {u"вода"_s, u"соль"_s}, {1});
        // On to question 2 and back to question 1: the boxes show other text after each move, and
        // the font must outlast both.
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QWidget>(u"RxLabel3"_s)->property("text").toString(), u"2"_s);
        expectFontBoxes(chosen);
        m_editor.click(u"BitBtn1"_s);
        expectFontBoxes(chosen);
        QCOMPARE(m_editor.shownText(), u"H2O — это"_s);
    }

    void fontSize_growsTheAnswerBoxesSoNothingIsCutOff_data()
    {
        QTest::addColumn<int>("pointSize");
        // The same range, 8 to 14, that the font dialog is expected to offer.
        for (int size = 8; size <= 14; ++size)
            QTest::addRow("%d pt", size) << size;
    }

    void fontSize_growsTheAnswerBoxesSoNothingIsCutOff()
    {
        QFETCH(int, pointSize);
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        const QFont chosen(WindowsLook::defaultFont().family(), pointSize);
        m_editor.prompts().expectFont(chosen);
        menuItem(u"N10"_s)->trigger();

        const QFontMetrics metrics(chosen);
        const auto *group = control<QWidget>(u"GroupBox2"_s);
        // bottom() is y + height - 1, so boxes may touch but not overlap: one at y 20 and 21 high
        // has its bottom at 40, and the next may start at 41.
        int previousBottom = 0;
        for (int place = 1; place <= 5; ++place) {
            const auto *box = control<QLineEdit>(u"Edit%1"_s.arg(place));
            const auto *mark = control<QWidget>(u"CheckBox%1"_s.arg(place));
            // Tall enough for the line with its ascenders and descenders, as the box would ask.
            QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
            QVERIFY(box->height() >= metrics.height());
            QVERIFY2(box->y() > previousBottom, qPrintable(box->objectName()));
            previousBottom = box->geometry().bottom();
            // Each tick stays beside its box.
            QVERIFY(qAbs(mark->geometry().center().y() - box->geometry().center().y()) <= 2);
        }
        // The last box must end inside its group, and the three groups must keep their order from
        // top to bottom.
        QVERIFY(previousBottom < group->height());
        QVERIFY(group->geometry().bottom() < control<QWidget>(u"GroupBox4"_s)->geometry().top());
        QVERIFY(control<QWidget>(u"GroupBox1"_s)->geometry().bottom() < group->y());
        QVERIFY(control<QWidget>(u"Memo1"_s)->height() > 0);
    }

    void fontOfEightPoints_keepsTheDesignLayout()
    {
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        QHash<QString, QRect> before;
        for (const QString &name : {u"GroupBox1"_s, u"GroupBox2"_s, u"Edit1"_s, u"Edit5"_s,
                                    u"CheckBox1"_s, u"CheckBox3"_s, u"CheckBox5"_s})
            before.insert(name, control<QWidget>(name)->geometry());
        // Grows the layout first, so that the return to eight points has something to undo.
        m_editor.prompts().expectFont(QFont(u"Liberation Serif"_s, 14));
        menuItem(u"N10"_s)->trigger();
        m_editor.prompts().expectFont(WindowsLook::defaultFont());
        menuItem(u"N10"_s)->trigger();

        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(control<QWidget>(it.key())->geometry(), it.value());
        // Fixed numbers as well, since the comparison above would also pass with heights that were
        // different from the start.
        QCOMPARE(control<QWidget>(u"Edit1"_s)->height(), 21);
        QCOMPARE(control<QWidget>(u"CheckBox1"_s)->height(), 17);
    }

    void fontDialog_startsFromMsSansSerif8ThenFromTheLastChoice()
    {
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        const QFont chosen(u"Liberation Mono"_s, 9);
        m_editor.prompts().expectFont(chosen);
        m_editor.prompts().expectFont(std::nullopt);
        menuItem(u"N10"_s)->trigger();
        menuItem(u"N10"_s)->trigger();
        // A cancelled dialog changes nothing.
        expectFontBoxes(chosen);

        const QList<ScriptedPrompts::FontOffer> offers = m_editor.prompts().fontOffers();
        // Has to come before the indexing, as a failed QCOMPARE leaves the function.
        QCOMPARE(offers.size(), 2);
        QCOMPARE(offers[0].initial.family(), u"MS Sans Serif"_s);
        QCOMPARE(offers[0].initial.pointSize(), 8);
        QCOMPARE(offers[1].initial, chosen);
        for (const ScriptedPrompts::FontOffer &offer : offers)
            QCOMPARE(std::pair(offer.minPointSize, offer.maxPointSize), std::pair(8, 14));
    }

    // Only typing a test, or switching an opened one to editing, makes the font command
    // available; viewing one in a fresh run does not.
    void viewedTest_leavesTheFontCommandDisabledUntilItIsEdited()
    {
        const QString path = QDir(m_editor.startDir()).filePath(u"Дроби.kvz"_s);
        QVERIFY(WriteTestFile(path, testOf(u"Дроби", {question(u"Сколько будет 1/2 + 1/4?",
                                                               {u"3/4#"_s, u"2/6"_s}, "1")}))
                    .ok);
        m_editor.prompts().expectQuestion(
            u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
            Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        menuItem(u"N3"_s)->trigger();
        QCOMPARE(m_editor.shownText(), u"Сколько будет 1/2 + 1/4?"_s);
        QVERIFY(!menuItem(u"N10"_s)->isEnabled());

        // BitBtn3 switches the opened test to editing; its new caption tells that the switch took
        // place before the font command is tried.
        m_editor.click(u"BitBtn3"_s);
        QCOMPARE(control<QPushButton>(u"BitBtn3"_s)->text(), u"Запомнить"_s);
        QVERIFY(menuItem(u"N10"_s)->isEnabled());
        const QFont chosen(u"Liberation Serif"_s, 11);
        m_editor.prompts().expectFont(chosen);
        menuItem(u"N10"_s)->trigger();
        expectFontBoxes(chosen);
    }

    void aboutBox_madeHiddenAtStartUp()
    {
        const QList<TAboutBox *> boxes = m_editor.form().findChildren<TAboutBox *>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(!boxes.first()->isVisible());
    }

    void aboutCommandTwice_showsOneBoxAndTheWindowStaysUsable()
    {
        menuItem(u"N6"_s)->trigger();
        TAboutBox *box = m_editor.form().findChild<TAboutBox *>();
        // Activation comes from the window system with a delay, so it is waited for rather than
        // checked at once.
        QVERIFY(QTest::qWaitForWindowActive(box));
        menuItem(u"N6"_s)->trigger();
        QCOMPARE(shownAboutBoxes(), QList<TAboutBox *>{box});
        // No modal widget means the main window still takes input while the box is open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        m_editor.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_editor.form()));
        QVERIFY(box->isVisible());
        QVERIFY(m_editor.nameTest(u"Химия"_s));
        // With the form active and the box still open, the command must make the same box the
        // active window again.
        menuItem(u"N6"_s)->trigger();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QCOMPARE(shownAboutBoxes(), QList<TAboutBox *>{box});
    }

private:
    // A plain private method, not a slot, so Qt Test does not run it as a test of its own.
    void N5Click_show()
    {
        menuItem(u"N5"_s)->trigger();
        QVERIFY(helpPanel()->isVisible());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
