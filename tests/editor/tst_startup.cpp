/*
 * Checks the editor form as it stands right after start: which controls show, where they lie, what
 * they say, how they are stacked and painted, and how they move when the window grows. QtTest
 * calls init and cleanup around each test and each data row, so every one relies on the fixture's
 * start to give it the form in its first state, and may then resize it or enable a button. Slots
 * ending in _data fill a table whose columns the slot of the same name fetches by name. Two tests
 * judge painting by searching a grabbed picture for pixels of one exact colour.
 */
#include "editor/shadowlabel.h"
#include "editorfixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A group box keeps its caption in title() and a memo in toPlainText(), so neither answers to the
// "text" property the others are asked for. A control without that property yields an invalid
// QVariant, which turns into an empty string; that is why rows for panels and bevels can expect an
// empty text.
QString shownText(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    return control->property("text").toString();
}

// The horizontal places of the pixels of one colour in a picture of the widget.
QList<int> columnsOf(QWidget *widget, QColor colour)
{
    // grab() paints the widget even while it is hidden, so a label on a screen that is not up yet
    // can be examined. The columns count picture pixels, which match widget->width() at a device
    // pixel ratio of 1.
    const QImage image = widget->grab().toImage();
    QList<int> columns;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only an exact match counts; pixels blended at the edge of a letter are passed over.
            // A column is added once for each matching pixel, row after row, so the list repeats
            // itself and is not sorted, and callers look for its extremes with min_element and
            // max_element.
            if (image.pixelColor(x, y) == colour)
                columns.append(x);
        }
    }
    return columns;
}

// Navy is looked for in an enabled navigation glyph, grey in a disabled one, lime in the shadow of
// the title.
const QColor navy(0x00, 0x00, 0x80);
const QColor grey(0x80, 0x80, 0x80);
const QColor lime(0x00, 0xff, 0x00);

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    // The design places of the outer controls are measured from this widget, which begins below
    // the menu bar, and not from the window.
    QWidget *clientArea() { return m_editor.form().centralWidget(); }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // If the form does not start, the failed QVERIFY makes QtTest skip the test that would have
    // followed, so no test body works on a form that is not there.
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void startUp_showsOnlyTheNamingBoxWithTheFocusInEdit6()
    {
        // Only these two of the direct children may be visible; all the others must be hidden, and
        // the check names the one that breaks the rule.
        const QStringList shown{u"Bevel1"_s, u"GroupBox6"_s};
        // Controls nested deeper are left out, since they cannot be visible while the box around
        // them is hidden.
        const QList<QWidget *> controls =
            clientArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList names;
        for (const QWidget *control : controls) {
            names.append(control->objectName());
            QVERIFY2(control->isVisible() == shown.contains(control->objectName()),
                     qPrintable(control->objectName()));
        }
        // Comparing the whole list, in child order, also catches a control that was added, lost or
        // moved among its siblings.
        QCOMPARE(names, QStringList({u"Bevel1"_s, u"Panel1"_s, u"GroupBox7"_s, u"RxLabel1"_s,
                                     u"RxLabel3"_s, u"GroupBox1"_s, u"GroupBox2"_s, u"GroupBox3"_s,
                                     u"GroupBox4"_s, u"MediaPlayer1"_s, u"BitBtn1"_s, u"BitBtn3"_s,
                                     u"BitBtn2"_s, u"Button6"_s, u"GroupBox6"_s, u"GroupBox5"_s,
                                     u"Panel3"_s, u"Panel2"_s}));
        QCOMPARE(QApplication::focusWidget(), m_editor.control<QLineEdit>(u"Edit6"_s));
        QVERIFY(m_editor.control<QLineEdit>(u"Edit6"_s)->text().isEmpty());
    }

    void startUp_leavesTheQuestionBoxesWritable()
    {
        // The question boxes are still hidden at this moment, but isReadOnly() does not depend on
        // that.
        QVERIFY(!m_editor.control<QPlainTextEdit>(u"Memo1"_s)->isReadOnly());
        for (int place = 1; place <= 5; ++place)
            QVERIFY(!m_editor.control<QLineEdit>(u"Edit%1"_s.arg(place))->isReadOnly());
    }

    void window_titledCentredAtTheDesignSize()
    {
        TForm1 &form = m_editor.form();
        QCOMPARE(form.windowTitle(), u"Квизорий"_s);
        QCOMPARE(clientArea()->size(), TForm1::designClientSize);
        // A top of 0 would mean that no menu bar takes up room above the client area.
        QVERIFY(clientArea()->geometry().top() > 0);
        // availableGeometry() leaves out task bars and the like, so the centre meant here is that
        // of the usable part of the screen.
        const QPoint offCentre =
            form.frameGeometry().center() - form.screen()->availableGeometry().center();
        // Before it is shown the window cannot know the frame its window manager adds.
        QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
                 qPrintable(u"%1, %2"_s.arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(!form.windowIcon().pixmap(32, 32).isNull());
    }

    void window_shrinksNoFurtherThanItsMinimum()
    {
        // Qt holds a resize to the minimum size, so asking for far too little shows where that
        // minimum lies. It is 631 wide, one less than the design width of 632. The retrying
        // compare gives the layout time to follow.
        m_editor.form().resize(100, 100);
        QTRY_COMPARE(clientArea()->size(), QSize(631, 437));
    }

    void menu_hasItsItemsWithAccessKeysAndStartStates_data()
    {
        QTest::addColumn<QString>("menu");
        // The position within the menu's actions(), where a separator counts as well. The rows of
        // N1 run from 0 to 5 without a gap, so a separator put between them would shift the later
        // ones and fail their rows.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("N3 open") << u"N1"_s << 0 << u"N3"_s << u"&Открыть тест"_s << true;
        QTest::newRow("N8 new") << u"N1"_s << 1 << u"N8"_s << u"Создать &новый тест"_s << true;
        QTest::newRow("N4 save") << u"N1"_s << 2 << u"N4"_s << u"&Сохранить и выйти"_s << true;
        QTest::newRow("N12 question list")
            << u"N1"_s << 3 << u"N12"_s << u"С&писок вопросов…"_s << false;
        QTest::newRow("N11 print") << u"N1"_s << 4 << u"N11"_s << u"Печать"_s << false;
        QTest::newRow("N7 exit") << u"N1"_s << 5 << u"N7"_s << u"&Выход"_s << true;
        QTest::newRow("N5 help") << u"N2"_s << 0 << u"N5"_s << u"&Помощь"_s << true;
        QTest::newRow("N6 about") << u"N2"_s << 1 << u"N6"_s << u"О п&рограмме"_s << true;
        QTest::newRow("N10 font") << u"N9"_s << 0 << u"N10"_s << u"Сменить шрифт"_s << false;
    }

    void menu_hasItsItemsWithAccessKeysAndStartStates()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        const QList<QAction *> items = m_editor.control<QMenu>(menu)->actions();
        // Has to come before items[index], which must not be asked for an element past the end.
        QVERIFY(index < items.size());
        QCOMPARE(items[index]->objectName(), item);
        QCOMPARE(items[index]->text(), caption);
        QCOMPARE(items[index]->isEnabled(), enabled);
    }

    void menu_barHoldsFileHelpAndFont()
    {
        QStringList titles;
        // The ampersand is part of an action's text, so this compares the access keys along with
        // the words and the order.
        for (const QAction *menu : m_editor.form().menuBar()->actions())
            titles.append(menu->text());
        QCOMPARE(titles, QStringList({u"&Файл"_s, u"&Справка"_s, u"&Шрифт"_s}));
    }

    void controls_atTheirDesignPlacesWithTextsHintsAndStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        const QString window = u"clientArea"_s;
        // Most rows need neither hint nor state: left out, they mean an empty tooltip and an
        // enabled control. BitBtn1 is the one row that passes false. newRow copies its tag, so the
        // temporary behind qPrintable may go at the end of the statement.
        auto row = [](const QString &name, const QString &parent, QRect place, const QString &text,
                      const QString &hint = QString(), bool enabled = true) {
            QTest::newRow(qPrintable(name)) << name << parent << place << text << hint << enabled;
        };
        row(u"Bevel1"_s, window, {0, 0, 632, 437}, {});
        row(u"GroupBox6"_s, window, {16, 14, 602, 39},
            u" Введите название теста и нажмите кнопку \"Ок\""_s);
        row(u"Edit6"_s, u"GroupBox6"_s, {270, 12, 236, 21}, {},
            u"Здесь нужно ввести имя для Вашего теста"_s);
        row(u"Button4"_s, u"GroupBox6"_s, {515, 12, 75, 21}, u"Ok"_s);
        row(u"GroupBox7"_s, window, {16, 12, 600, 33}, {});
        row(u"RxLabel2"_s, u"GroupBox7"_s, {6, 10, 588, 19}, {});
        row(u"RxLabel1"_s, window, {18, 52, 85, 16}, u"ВОПРОС №"_s);
        row(u"RxLabel3"_s, window, {104, 52, 73, 17}, {});
        row(u"GroupBox1"_s, window, {16, 72, 602, 73}, u" Введите текст вопроса "_s);
        row(u"Memo1"_s, u"GroupBox1"_s, {8, 18, 588, 48}, {},
            u"Здесь нужно ввести текст вопроса"_s);
        row(u"GroupBox2"_s, window, {16, 152, 368, 185},
            u" Введите варианты ответов (правильные ответы пометьте) "_s,
            u"Перечислите варианты ответов.\r\nПравильные ответы отметьте."_s);
        // The boxes and ticks are not evenly spaced, so their tops are listed instead of
        // calculated. For i = 2 the loop expects Edit3 at 8, 90 and CheckBox3 at 341, 90, the one
        // tick that is 13 wide instead of 15.
        const int editTops[] = {32, 60, 90, 116, 144};
        const int checkTops[] = {34, 62, 90, 118, 146};
        for (int i = 0; i < 5; ++i) {
            row(u"Edit%1"_s.arg(i + 1), u"GroupBox2"_s, {8, editTops[i], 322, 21}, {});
            row(u"CheckBox%1"_s.arg(i + 1), u"GroupBox2"_s,
                {341, checkTops[i], i == 2 ? 13 : 15, 17}, {});
        }
        row(u"GroupBox3"_s, window, {397, 152, 221, 239}, u" Рисунок (если нужно) "_s);
        row(u"Bevel2"_s, u"GroupBox3"_s, {6, 16, 209, 195}, {});
        // Image1 and Image2 lie exactly over one another within the frame of Bevel2: the bevel
        // spans 6 to 215 across, the pictures 8 to 213.
        row(u"Image1"_s, u"GroupBox3"_s, {8, 18, 205, 190}, {},
            u"Сюда помещается рисунок для текущего вопроса"_s);
        row(u"Image2"_s, u"GroupBox3"_s, {8, 18, 205, 190}, {},
            u"Сюда помещается рисунок для текущего вопроса"_s);
        row(u"Button3"_s, u"GroupBox3"_s, {76, 214, 75, 21}, u"Добавить"_s);
        row(u"GroupBox4"_s, window, {16, 346, 368, 45}, u"Звук (если нужно) "_s,
            u"В этом разделе можно добавить звук для текущего вопроса"_s);
        row(u"Button1"_s, u"GroupBox4"_s, {8, 16, 75, 21}, u"Добавить"_s);
        // As wide as its text: only its place is fixed.
        row(u"Label2"_s, u"GroupBox4"_s, {88, 22, 0, 0}, {});
        row(u"MediaPlayer1"_s, window, {289, 362, 85, 20}, {}, u"Прослушать звук"_s);
        row(u"BitBtn1"_s, window, {17, 400, 138, 23}, u"Предыдущий вопрос"_s,
            u"Переход к предыдущему вопросу"_s, false);
        row(u"BitBtn3"_s, window, {166, 400, 73, 23}, u"Запомнить"_s);
        row(u"BitBtn2"_s, window, {251, 400, 133, 23}, u"Следующий вопрос"_s,
            u"Переход к следующему вопросу"_s);
        row(u"Button6"_s, window, {398, 400, 221, 23}, u"Сохранить тест и закончить работу"_s);
        row(u"GroupBox5"_s, window, {117, 62, 405, 285}, u"Введите  критерий оценки "_s);
        row(u"Button5"_s, u"GroupBox5"_s, {292, 224, 75, 21}, u"Сохранить"_s,
            u"Сохранение теста"_s);
        row(u"Panel1"_s, window, {69, 146, 499, 93}, {});
        row(u"Panel3"_s, window, {198, 114, 241, 201}, {});
        row(u"Panel2"_s, window, {6, 8, 620, 421}, {});
    }

    void controls_atTheirDesignPlacesWithTextsHintsAndStates()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(bool, enabled);
        const QWidget *control = m_editor.control<QWidget>(name);
        // Stops at a name that finds no control, before the pointer is used below.
        QVERIFY(control);
        // placeOf is given the row's place too, because a row may leave the size open, as Label2
        // does with 0 x 0. The parent's name goes into the expected side, so a control is measured
        // against the box it belongs to.
        QCOMPARE(EditorFixture::placeOf(control, place), EditorFixture::designPlace(parent, place));
        QCOMPARE(shownText(control), text);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->isEnabled(), enabled);
    }

    void markBoxes_startUnchecked()
    {
        for (int place = 1; place <= 5; ++place)
            QVERIFY(!m_editor.control<QCheckBox>(u"CheckBox%1"_s.arg(place))->isChecked());
    }

    // The five boxes and ticks of the answer box have no caption of their own: a screen reader
    // would name all ten after the group box around them.
    void answerPlaces_areNamedForScreenReaders_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        for (int place = 1; place <= 5; ++place) {
            // addRow formats its tag like printf, so place 3 gives the rows Edit3 and CheckBox3,
            // and the five rounds make ten rows.
            QTest::addRow("Edit%d", place)
                << u"Edit%1"_s.arg(place) << u"Вариант ответа %1"_s.arg(place);
            QTest::addRow("CheckBox%d", place)
                << u"CheckBox%1"_s.arg(place) << u"Правильный ответ %1"_s.arg(place);
        }
    }

    void answerPlaces_areNamedForScreenReaders()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Qt keeps the interface in a cache of its own, so the test must not delete it.
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(m_editor.control<QWidget>(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void mediaPlayer_offersPlayPauseAndStop()
    {
        auto *player = m_editor.control<QWidget>(u"MediaPlayer1"_s);
        for (const QString &button : {u"Play"_s, u"Pause"_s, u"Stop"_s}) {
            // The buttons are looked up by object name below the player, at whatever depth they
            // sit.
            auto *control = player->findChild<QWidget *>(button);
            QVERIFY2(control, qPrintable(button));
            // No sound is open yet, so none of them has anything to do.
            QVERIFY(!control->isEnabled());
        }
    }

    void screens_stackFromClosingPanelUpToHelpPanel()
    {
        // The last three overlap the question screen and have to cover it when shown; Panel2, 620
        // x 421, spreads over nearly the whole client area and so comes last. The order in this
        // list is what is tested.
        const QStringList bottomToTop{
            u"Bevel1"_s,    u"Panel1"_s,    u"GroupBox7"_s,    u"GroupBox1"_s, u"GroupBox2"_s,
            u"GroupBox3"_s, u"GroupBox4"_s, u"MediaPlayer1"_s, u"Button6"_s,   u"GroupBox6"_s,
            u"GroupBox5"_s, u"Panel3"_s,    u"Panel2"_s};
        QStringList stack;
        // Qt paints siblings in the order of children(), and raise() moves a widget to the end of
        // that list, so a later child lies on top. Children that are not in bottomToTop, such as
        // RxLabel1, are skipped and may stand anywhere.
        for (const QObject *child : clientArea()->children()) {
            if (bottomToTop.contains(child->objectName()))
                stack.append(child->objectName());
        }
        QCOMPARE(stack, bottomToTop);
    }

    void fonts_mapTheWindowsFaceAtTheDesignSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("name box") << u"Edit6"_s << 8 << false;
        QTest::newRow("group box caption") << u"GroupBox2"_s << 8 << false;
        QTest::newRow("answer box") << u"Edit1"_s << 8 << false;
        QTest::newRow("button") << u"Button6"_s << 8 << false;
        QTest::newRow("title") << u"RxLabel2"_s << 12 << true;
        QTest::newRow("question label") << u"RxLabel1"_s << 10 << true;
        QTest::newRow("question number") << u"RxLabel3"_s << 10 << true;
    }

    void fonts_mapTheWindowsFaceAtTheDesignSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        const QFont font = m_editor.control<QWidget>(name)->font();
        QCOMPARE(font.family(), u"MS Sans Serif"_s);
        // pointSize() is -1 for a font set in pixels, so this also demands that the size was given
        // in points.
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(font.bold(), bold);
        // font.family() only repeats the name that was asked for. QFontInfo tells which face is
        // really used, and so shows whether the substitution took place.
        QCOMPARE(QFontInfo(font).family(), u"Liberation Sans"_s);
    }

    void title_drawsItsTextWithALimeShadow()
    {
        auto *title = m_editor.control<ShadowLabel>(u"RxLabel2"_s);
        auto *number = m_editor.control<ShadowLabel>(u"RxLabel3"_s);
        // The title has no text yet. Finding no lime now proves that the lime found later comes
        // from drawing the text and not from the background.
        QVERIFY(columnsOf(title, lime).isEmpty());
        title->setText(u"Дроби"_s);
        // Without a text of its own the number would have nothing to draw, and the absence of lime
        // would prove nothing.
        number->setText(u"12"_s);
        QVERIFY(!columnsOf(title, lime).isEmpty());
        QVERIFY(columnsOf(number, lime).isEmpty());
    }

    void navigationGlyphs_faceTheirWayAndGreyWhenDisabled()
    {
        auto *previous = m_editor.control<QPushButton>(u"BitBtn1"_s);
        auto *next = m_editor.control<QPushButton>(u"BitBtn2"_s);

        // BitBtn1 starts disabled, so its glyph must be grey without a trace of navy until the
        // button is enabled below.
        QVERIFY(columnsOf(previous, navy).isEmpty());
        QVERIFY(!columnsOf(previous, grey).isEmpty());
        previous->setEnabled(true);
        const QList<int> previousGlyph = columnsOf(previous, navy);
        QVERIFY(!previousGlyph.isEmpty());
        // The glyph must keep to the left quarter: at the design width of 138 its columns stay
        // below 34. The check for an empty list comes first because max_element would otherwise
        // return end(), which must not be dereferenced.
        QVERIFY(*std::max_element(previousGlyph.begin(), previousGlyph.end()) <
                previous->width() / 4);

        const QList<int> nextGlyph = columnsOf(next, navy);
        QVERIFY(!nextGlyph.isEmpty());
        // The mirror image of the check above: at the design width of 133 the glyph's columns all
        // lie beyond 99, in the right quarter.
        QVERIFY(*std::min_element(nextGlyph.begin(), nextGlyph.end()) > next->width() * 3 / 4);
        next->setEnabled(false);
        QVERIFY(columnsOf(next, navy).isEmpty());
        QVERIFY(!columnsOf(next, grey).isEmpty());
    }

    // Places are relative to the parent. A control held at both opposite edges grows by the full
    // 200 or 100, one held at the right or bottom alone moves by it, and one held at the left or
    // top alone stays. A child follows its own parent's growth: Image1 does not move, because
    // GroupBox3 moves without growing.
    void anchors_followTheResizedWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // The client area grows by 200 x 100 from 632 x 437.
        QTest::newRow("bevel, all edges: frames the client area")
            << u"Bevel1"_s << QRect(0, 0, 832, 537);
        QTest::newRow("question box, all edges: stretches")
            << u"GroupBox1"_s << QRect(16, 72, 802, 173);
        QTest::newRow("memo, all edges inside the stretched box")
            << u"Memo1"_s << QRect(8, 18, 788, 148);
        QTest::newRow("name box, left top right: widens")
            << u"GroupBox6"_s << QRect(16, 14, 802, 39);
        QTest::newRow("name edit, left top right inside the name box")
            << u"Edit6"_s << QRect(270, 12, 436, 21);
        QTest::newRow("ok button, top right: keeps its right distance")
            << u"Button4"_s << QRect(715, 12, 75, 21);
        QTest::newRow("answer box, left right bottom: widens and keeps its bottom distance")
            << u"GroupBox2"_s << QRect(16, 252, 568, 185);
        QTest::newRow("mark box, top right inside the answer box")
            << u"CheckBox1"_s << QRect(541, 34, 15, 17);
        QTest::newRow("picture box, right bottom: moves with the corner")
            << u"GroupBox3"_s << QRect(597, 252, 221, 239);
        QTest::newRow("picture, left top inside the picture box")
            << u"Image1"_s << QRect(8, 18, 205, 190);
        QTest::newRow("media player, right bottom") << u"MediaPlayer1"_s << QRect(489, 462, 85, 20);
        QTest::newRow("finishing button, right bottom") << u"Button6"_s << QRect(598, 500, 221, 23);
        // Held at neither left nor right, the button keeps its centre at the same fraction of the
        // width. The centre lies at 17 + 69 = 86 of 632, which becomes about 113.2 of 832; less
        // half the width of 138 this gives 44.
        QTest::newRow("previous button, bottom only: keeps its centre fraction across")
            << u"BitBtn1"_s << QRect(44, 500, 138, 23);
        // The same sum with a half width of 249.5: the centre 318.5 of 632 becomes about 419.3 of
        // 832, and the left edge 169.8, rounded to 170.
        QTest::newRow("closing panel, top only: keeps its centre fraction")
            << u"Panel1"_s << QRect(170, 146, 499, 93);
        QTest::newRow("criteria box, top only") << u"GroupBox5"_s << QRect(218, 62, 405, 285);
        QTest::newRow("help panel, all edges") << u"Panel2"_s << QRect(6, 8, 820, 521);
        QTest::newRow("question number, left top: stays")
            << u"RxLabel3"_s << QRect(104, 52, 73, 17);
    }

    void anchors_followTheResizedWindow()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        TForm1 &form = m_editor.form();
        // resize() sets the window's height with the menu bar included, while the table speaks of
        // the client area. The difference is taken before resizing and added to the wanted 537.
        const int menuHeight = form.height() - clientArea()->height();
        form.resize(832, 537 + menuHeight);
        // The controls are only measured once the client area has reached its new size.
        QTRY_COMPARE(clientArea()->size(), QSize(832, 537));
        QCOMPARE(m_editor.control<QWidget>(name)->geometry(), place);
    }
};

// Makes the QApplication that widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
