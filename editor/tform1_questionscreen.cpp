/*
 * Builds the controls of the question screen and registers them with m_questionScreen, which shows
 * and hides them together. Each builder gives a control its parent, object name, design rectangle
 * and the edges it is anchored to. Controls inside a group box follow that box, so the box alone
 * is registered; those placed straight on the central widget are registered one by one. Later
 * siblings lie over earlier ones, which makes the order of creation part of the layout.
 */
#include "editor/tform1.h"

#include "editor/answerboxgeometry.h"
#include "editor/formbuilding.h"
#include "editor/shadowlabel.h"
#include "widgets/mediaplayer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

namespace {

// Starts from the control's own font, so that the family stays and just size and weight change.
QFont boldFont(const QWidget *control, int pointSize)
{
    QFont font = control->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

// A walking figure facing the way the button moves, greyed while the button is disabled.
QIcon walkerGlyph(const QString &direction)
{
    const QSize size(18, 18);
    QIcon glyph;
    // The direction fills both names: "left" gives walk-left.svg and walk-left-disabled.svg, and
    // the icon picks between them by the button's state.
    glyph.addFile(u":/editor/walk-%1.svg"_s.arg(direction), size, QIcon::Normal);
    glyph.addFile(u":/editor/walk-%1-disabled.svg"_s.arg(direction), size, QIcon::Disabled);
    return glyph;
}

// Hands back the button it was given, so that the call can stand inside place().
QPushButton *glyphButton(QPushButton *button, const QString &direction)
{
    button->setIcon(walkerGlyph(direction));
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

void TForm1::createQuestionScreen()
{
    createTitleBar();
    createQuestionBox();
    createAnswerBox();
    createPictureBox();
    createSoundBox();
    createNavigationButtons();
    m_questionScreen.addCommand(N12);
    // Hiding comes last, once everything is registered, so that no control is left showing.
    m_questionScreen.hide();
}

void TForm1::createTitleBar()
{
    GroupBox7 = placeContainer(new QGroupBox(centralWidget()), u"GroupBox7"_s,
                               QRect(16, 12, 600, 33), Left | Top | Right);
    // Holds the name of the test. As a child of GroupBox7 it disappears with the box and needs no
    // registration of its own.
    RxLabel2 =
        place(new ShadowLabel(GroupBox7), u"RxLabel2"_s, QRect(6, 10, 588, 19), Left | Top | Right);
    RxLabel2->setFont(boldFont(RxLabel2, 12));
    RxLabel2->setAlignment(Qt::AlignCenter);
    RxLabel2->setShadowColor(Qt::green);

    RxLabel1 =
        place(new ShadowLabel(centralWidget()), u"RxLabel1"_s, QRect(18, 52, 85, 16), Left | Top);
    RxLabel1->setFont(boldFont(RxLabel1, 10));
    RxLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RxLabel1->setText(u"ВОПРОС №"_s);

    // Continues the line begun by RxLabel1, whose caption ends at 18 + 85 = 103; showNavigation
    // writes the question number here.
    RxLabel3 =
        place(new ShadowLabel(centralWidget()), u"RxLabel3"_s, QRect(104, 52, 73, 17), Left | Top);
    RxLabel3->setFont(boldFont(RxLabel3, 10));
    RxLabel3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_questionScreen.add(GroupBox7);
    m_questionScreen.add(RxLabel1);
    m_questionScreen.add(RxLabel3);
}

void TForm1::createQuestionBox()
{
    // The rectangle comes from the same geometry as that of the answer group, so both follow from
    // one box height and must be changed together.
    GroupBox1 =
        placeContainer(new QGroupBox(u" Введите текст вопроса "_s, centralWidget()), u"GroupBox1"_s,
                       answerBoxesFor(AnswerBoxGeometry::designBoxHeight).questionGroup, AllEdges);
    // The box itself takes the focus after naming, so that no text box shows a caret yet; a box
    // without a focus policy would hand it on to the memo.
    GroupBox1->setFocusPolicy(Qt::ClickFocus);

    // Tied to all edges inside a group that is tied to all edges, the memo takes up the height a
    // larger window gives; the answer group leaves out Top and keeps its height.
    Memo1 = place(new QPlainTextEdit(GroupBox1), u"Memo1"_s, QRect(8, 18, 588, 48), AllEdges);
    Memo1->setToolTip(u"Здесь нужно ввести текст вопроса"_s);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the question text.
    Memo1->setTabChangesFocus(true);

    m_questionScreen.add(GroupBox1);
}

void TForm1::createAnswerBox()
{
    const AnswerBoxGeometry design = answerBoxesFor(AnswerBoxGeometry::designBoxHeight);
    GroupBox2 =
        placeContainer(new QGroupBox(u" Введите варианты ответов (правильные ответы пометьте) "_s,
                                     centralWidget()),
                       u"GroupBox2"_s, design.answerGroup, Left | Right | Bottom);
    GroupBox2->setToolTip(u"Перечислите варианты ответов.\r\nПравильные ответы отметьте."_s);

    // Addresses of the members, so that the loops can create the boxes and assign them too. Index
    // 0 is place 1, hence the i + 1 in names and captions.
    std::array<QLineEdit **, Vopros::PlaceCount> edits{&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    std::array<QCheckBox **, Vopros::PlaceCount> checks{&CheckBox1, &CheckBox2, &CheckBox3,
                                                        &CheckBox4, &CheckBox5};
    // Without captions of their own, a screen reader would call all ten after the group box.
    for (int i = 0; i < Vopros::PlaceCount; ++i) {
        *edits[i] = place(new QLineEdit(GroupBox2), u"Edit%1"_s.arg(i + 1),
                          design.optionBoxes.at(std::size_t(i)), Left | Top | Right);
        (*edits[i])->setAccessibleName(u"Вариант ответа %1"_s.arg(i + 1));
    }
    // The ticks keep their size and move with the right edge, while the answer boxes stretch
    // between both sides.
    for (int i = 0; i < Vopros::PlaceCount; ++i) {
        *checks[i] = place(new QCheckBox(GroupBox2), u"CheckBox%1"_s.arg(i + 1),
                           design.markBoxes.at(std::size_t(i)), Top | Right);
        (*checks[i])->setAccessibleName(u"Правильный ответ %1"_s.arg(i + 1));
        // Disabled while a test is viewed, a tick still shows as clearly as the answer it marks.
        QPalette clearTicks = (*checks[i])->palette();
        // The active colour is copied for both roles, so the tick stays clear whichever of the two
        // the style paints it with.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            clearTicks.setColor(QPalette::Disabled, role, clearTicks.color(QPalette::Active, role));
        (*checks[i])->setPalette(clearTicks);
    }
    // Tab runs down the answers, then down the ticks: Edit1 to Edit5, CheckBox1 to CheckBox5. Each
    // step links a place to the next one, so the loops stop one short. The boxes are reached
    // through answerBox and markBox and must all exist by now.
    for (int place = 1; place < Vopros::PlaceCount; ++place)
        setTabOrder(answerBox(place), answerBox(place + 1));
    setTabOrder(Edit5, CheckBox1);
    for (int place = 1; place < Vopros::PlaceCount; ++place)
        setTabOrder(markBox(place), markBox(place + 1));

    m_questionScreen.add(GroupBox2);
}

void TForm1::createPictureBox()
{
    GroupBox3 = placeContainer(new QGroupBox(u" Рисунок (если нужно) "_s, centralWidget()),
                               u"GroupBox3"_s, QRect(397, 152, 221, 239), Right | Bottom);

    // Made before the two picture labels, so that they lie on top of it. It spans x 6 to 215 and
    // they span 8 to 213, which leaves two pixels of the sunken edge visible on either side.
    Bevel2 = place(new QFrame(GroupBox3), u"Bevel2"_s, QRect(6, 16, 209, 195), Left | Top);
    Bevel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    const QString pictureHint = u"Сюда помещается рисунок для текущего вопроса"_s;
    Image1 = place(new QLabel(GroupBox3), u"Image1"_s, QRect(8, 18, 205, 190), Left | Top);
    // Image1 stretches its picture to the label; Image2, on the same rectangle, leaves its picture
    // at its own size.
    Image1->setScaledContents(true);
    Image1->setToolTip(pictureHint);
    Image2 = place(new QLabel(GroupBox3), u"Image2"_s, QRect(8, 18, 205, 190), Left | Top);
    Image2->setToolTip(pictureHint);

    Button3 = place(new QPushButton(u"Добавить"_s, GroupBox3), u"Button3"_s, QRect(76, 214, 75, 21),
                    Left | Top);

    m_questionScreen.add(GroupBox3);
}

void TForm1::createSoundBox()
{
    GroupBox4 = placeContainer(new QGroupBox(u"Звук (если нужно) "_s, centralWidget()),
                               u"GroupBox4"_s, QRect(16, 346, 368, 45), Left | Right | Bottom);
    GroupBox4->setToolTip(u"В этом разделе можно добавить звук для текущего вопроса"_s);

    Button1 = place(new QPushButton(u"Добавить"_s, GroupBox4), u"Button1"_s, QRect(8, 16, 75, 21),
                    Left | Top);

    // As wide as its text: whoever sets the text sizes it.
    Label2 = new QLabel(GroupBox4);
    Label2->setObjectName(u"Label2"_s);
    // Names from a test file and chosen paths can hold anything, a tag included.
    Label2->setTextFormat(Qt::PlainText);
    // Just a position, no size: x = 88 leaves five pixels after Button1, which ends at 8 + 75 =
    // 83.
    AnchorLayout::of(GroupBox4)->placeAt(Label2, QPoint(88, 22), Left | Top);

    // Over the right end of the sound box, so it is made after it.
    MediaPlayer1 = place(new MediaPlayer(centralWidget()), u"MediaPlayer1"_s,
                         QRect(289, 362, 85, 20), Right | Bottom);
    MediaPlayer1->setToolTip(u"Прослушать звук"_s);

    m_questionScreen.add(GroupBox4);
    // The player is a child of the central widget, not of GroupBox4, so hiding the box would not
    // hide it. It is registered apart from the controls that come with the screen, since a
    // question need not have a sound.
    m_questionScreen.addShownOnDemand(MediaPlayer1);
}

void TForm1::createNavigationButtons()
{
    BitBtn1 =
        place(glyphButton(new QPushButton(u"Предыдущий вопрос"_s, centralWidget()), u"left"_s),
              u"BitBtn1"_s, QRect(17, 400, 138, 23), Bottom);
    BitBtn1->setToolTip(u"Переход к предыдущему вопросу"_s);

    // Made without a caption because its meaning depends on the mode: BitBtn3Click remembers the
    // question while editing and switches to editing while viewing.
    BitBtn3 =
        place(new QPushButton(centralWidget()), u"BitBtn3"_s, QRect(166, 400, 73, 23), Bottom);

    BitBtn2 =
        place(glyphButton(new QPushButton(u"Следующий вопрос"_s, centralWidget()), u"right"_s),
              u"BitBtn2"_s, QRect(251, 400, 133, 23), Bottom);
    BitBtn2->setToolTip(u"Переход к следующему вопросу"_s);
    // Laid out from the right, the button draws its glyph after the text.
    BitBtn2->setLayoutDirection(Qt::RightToLeft);

    Button6 = place(new QPushButton(centralWidget()), u"Button6"_s, QRect(398, 400, 221, 23),
                    Right | Bottom);

    // No group box holds these four, so one left out here would stay on the window after the
    // screen is hidden.
    m_questionScreen.add(BitBtn1);
    m_questionScreen.add(BitBtn3);
    m_questionScreen.add(BitBtn2);
    m_questionScreen.add(Button6);
}
