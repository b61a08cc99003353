/*
 * Builds the box for the grading texts, a threshold for each of the marks 5, 4 and 3 and the
 * minutes per question, and carries those texts between the line edits and a Criteria value.
 * createCriteriaControls() fills GroupBox5, connectCriteriaHandlers() wires it, and
 * showCriteriaBox() brings it up with the current question count. The texts stay texts here:
 * nothing parses them or checks their range. Button2Click() leads back to the questions.
 */
#include "editor/tform1.h"

#include "editor/boxclicks.h"
#include "editor/formbuilding.h"
#include "editor/hintabove.h"
#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "workflow/saving.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

namespace {

// The design gives only the top left corner; the size comes from the text and font through
// adjustSize().
QLabel *caption(QWidget *box, const QString &name, QPoint design, const QString &text)
{
    auto *label = new QLabel(text, box);
    label->setObjectName(name);
    label->adjustSize();
    AnchorLayout::of(box)->placeAt(label, design, Left | Top);
    return label;
}

QLabel *blueLabel(QWidget *box, const QString &name, const QRect &design)
{
    QLabel *label = place(new QLabel(box), name, design, Left | Top);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The palette is changed in a copy and set on this label alone, so other labels keep their
    // colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

QLineEdit *gradingBox(QWidget *box, const QString &name, const QRect &design, const QString &hint)
{
    QLineEdit *edit = place(new QLineEdit(box), name, design, Left | Top);
    edit->setToolTip(hint);
    return edit;
}

// Takes the font by value, so the caller's font stays as it was; a pixel size replaces any point
// size.
QFont pixelHigh(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

QString thresholdHint(int mark)
{
    return u"За сколько правильных ответов нужно ставить оценку \"%1\""_s.arg(mark);
}

} // namespace

// GroupBox5 must exist already, as the parent of everything made here. The three mark rows are 28
// pixels apart, with boxes at 68, 96 and 124, and each caption starts 2 pixels below the top of
// its box, at 70, 98 and 126.
void TForm1::createCriteriaControls()
{
    const QString correctAnswers = u"правильных ответ (-а,-ов)"_s;
    Label9 = blueLabel(GroupBox5, u"Label9"_s, QRect(42, 32, 131, 19));
    Label9->setText(u"Всего вопросов в тесте - "_s);
    Label11 = blueLabel(GroupBox5, u"Label11"_s, QRect(178, 32, 79, 19));

    Label1 = caption(GroupBox5, u"Label1"_s, {42, 70}, u"Оценка 5 - за"_s);
    Edit7 = gradingBox(GroupBox5, u"Edit7"_s, QRect(114, 68, 75, 21), thresholdHint(5));
    Edit7->setFont(pixelHigh(Edit7->font(), 7));
    Label5 = caption(GroupBox5, u"Label5"_s, {194, 70}, correctAnswers);

    Label3 = caption(GroupBox5, u"Label3"_s, {42, 98}, u"Оценка 4 - за"_s);
    Edit8 = gradingBox(GroupBox5, u"Edit8"_s, QRect(114, 96, 75, 21), thresholdHint(4));
    Edit8->setFont(pixelHigh(Edit8->font(), 7));
    Label6 = caption(GroupBox5, u"Label6"_s, {194, 98}, correctAnswers);

    Label4 = caption(GroupBox5, u"Label4"_s, {42, 126}, u"Оценка 3 - за"_s);
    Edit9 = gradingBox(GroupBox5, u"Edit9"_s, QRect(114, 124, 75, 21), thresholdHint(3));
    Label7 = caption(GroupBox5, u"Label7"_s, {194, 126}, correctAnswers);

    Label12 = caption(GroupBox5, u"Label12"_s, {42, 176},
                      u"Время, отводимое на один вопрос, в минутах:"_s);
    Edit10 = gradingBox(GroupBox5, u"Edit10"_s, QRect(292, 172, 75, 21),
                        u"Время, которое будет отводиться на каждый \r\nотдельный вопрос теста (в "
                        u"минутах).\r\nНапример: 3\r\nДопустимы дробные значения .\r\nНапример: "
                        u"0.5\r\n(Для отделения целой части числа от дробной используйте точку)"_s);
    // Under the pointer, the six lines would cover "Сохранить" and "Назад" below the box.
    new HintAbove(Edit10);

    Button2 = place(new QPushButton(u"Назад"_s, GroupBox5), u"Button2"_s, QRect(206, 224, 75, 21),
                    Left | Top);
    Button2->setToolTip(u"Возврат в режим просмотра и редактирования теста"_s);
    Button5 = place(new QPushButton(GroupBox5), u"Button5"_s, QRect(292, 224, 75, 21), Left | Top);

    // A screen reader names each box after the label in front of it.
    Label1->setBuddy(Edit7);
    Label3->setBuddy(Edit8);
    Label4->setBuddy(Edit9);
    Label12->setBuddy(Edit10);

    // Each call puts its second widget right after its first, so the calls must run in chain
    // order. Tab goes from Edit9 to the two buttons and only then to Edit10, whereas Enter in
    // Edit9 goes straight to Edit10.
    setTabOrder(Edit7, Edit8);
    setTabOrder(Edit8, Edit9);
    setTabOrder(Edit9, Button5);
    setTabOrder(Button5, Button2);
    setTabOrder(Button2, Edit10);
}

// Runs after the controls of both the grading box and the closing panel are made, since it
// connects widgets of both; connecting a null pointer would leave that button dead.
void TForm1::connectCriteriaHandlers()
{
    connect(new BoxClicks(GroupBox5), &BoxClicks::clicked, this, &TForm1::GroupBox5Click);
    connect(Edit7, &QLineEdit::returnPressed, this, &TForm1::Edit7KeyPress);
    connect(Edit8, &QLineEdit::returnPressed, this, &TForm1::Edit8KeyPress);
    connect(Edit9, &QLineEdit::returnPressed, this, &TForm1::Edit9KeyPress);
    connect(Edit10, &QLineEdit::returnPressed, this, &TForm1::Edit10KeyPress);
    // textEdited comes from the user's typing and not from setText(), so filling the boxes in
    // showCriteria() does not count as an edit.
    for (QLineEdit *box : {Edit7, Edit8, Edit9, Edit10})
        connect(box, &QLineEdit::textEdited, this, &TForm1::criteriaEdited);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
}

void TForm1::showCriteriaBox()
{
    m_criteriaBox.show();
    // Read from the model at each showing, as the number of questions may have changed since the
    // last one.
    Label11->setText(QString::number(m_model.QuestionCount));
    Edit7->setFocus();
}

// The grading texts exactly as typed, the only place that reads them.
Criteria TForm1::criteria() const
{
    // The values go in by position: marks 5, 4, 3, then the time. A time typed as 0.5 is kept as
    // those three characters.
    return {Cp1251::fromUnicode(Edit7->text()), Cp1251::fromUnicode(Edit8->text()),
            Cp1251::fromUnicode(Edit9->text()), Cp1251::fromUnicode(Edit10->text())};
}

// The only place that fills them.
void TForm1::showCriteria(const Criteria &criteria)
{
    Edit7->setText(Cp1251::toUnicode(criteria.Five));
    Edit8->setText(Cp1251::toUnicode(criteria.Four));
    Edit9->setText(Cp1251::toUnicode(criteria.Three));
    Edit10->setText(Cp1251::toUnicode(criteria.Time));
}

void TForm1::GroupBox5Click()
{
    Edit7->setFocus();
}

// Enter goes on to the next grading box, and from the time to the save button, which it does
// not press.
void TForm1::Edit7KeyPress()
{
    Edit8->setFocus();
}

void TForm1::Edit8KeyPress()
{
    Edit9->setFocus();
}

void TForm1::Edit9KeyPress()
{
    Edit10->setFocus();
}

void TForm1::Edit10KeyPress()
{
    Button5->setFocus();
}

void TForm1::criteriaEdited()
{
    Workflow::criteriaEdited(m_model);
}

void TForm1::Button2Click()
{
    // The print panel can lie over this box, so it goes too.
    m_printPanel.hide();
    m_namingBox.hide();
    m_questionScreen.show();
    m_files.setCurrentDir(m_model.TestDir);
    // Focus moves before the box is hidden; otherwise Qt would first pass it from the hidden
    // button to some other widget.
    Memo1->setFocus();
    m_criteriaBox.hide();
    RxLabel3->show();
    N3->setEnabled(true);
    N8->setEnabled(true);
    // Comes last, once the screen is up and the test folder is current, because its sound and
    // picture steps look for files in that folder.
    ShowQuestion();
}
