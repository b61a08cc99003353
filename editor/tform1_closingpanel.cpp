/*
 * Fills Panel1 with a framed label and two buttons, one leading back to the grading boxes and the
 * other asking the window to close.
 */
#include "editor/tform1.h"

#include "editor/formbuilding.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

void TForm1::createClosingControls()
{
    Bevel3 = place(new QFrame(Panel1), u"Bevel3"_s, QRect(4, 4, 491, 85), Left | Top);
    Bevel3->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label8 = place(new QLabel(Panel1), u"Label8"_s, QRect(10, 8, 479, 51), Left | Top | Right);
    Label8->setAlignment(Qt::AlignCenter);

    Button9 = place(new QPushButton(u"Назад"_s, Panel1), u"Button9"_s, QRect(166, 62, 75, 21),
                    Left | Top);
    Button7 = place(new QPushButton(u"Выход"_s, Panel1), u"Button7"_s, QRect(258, 62, 75, 21), Top);
    // Tab goes from the exit button to the one on its left, against their order on screen.
    setTabOrder(Button7, Button9);
}

void TForm1::Button9Click()
{
    m_closingPanel.hide();
    m_criteriaBox.show();
    // The panel's buttons took the focus with them; the box gives it to its first text box.
    Edit7->setFocus();
}

void TForm1::Button7Click()
{
    // closeEvent() decides: when FormClose() returns false the window stays open.
    close();
}
