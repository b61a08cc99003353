/*
 * Builds the box in which a new test is named, with its text field and Ok button, and hands it to
 * m_namingBox for showing and hiding.
 */
#include "editor/tform1.h"

#include "editor/formbuilding.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

void TForm1::createNamingBox()
{
    GroupBox6 = placeContainer(new QGroupBox(centralWidget()), u"GroupBox6"_s,
                               QRect(16, 14, 602, 39), Left | Top | Right);
    GroupBox6->setTitle(u" Введите название теста и нажмите кнопку \"Ок\""_s);

    Edit6 =
        place(new QLineEdit(GroupBox6), u"Edit6"_s, QRect(270, 12, 236, 21), Left | Top | Right);
    Edit6->setToolTip(u"Здесь нужно ввести имя для Вашего теста"_s);

    // The field ends at 270 + 236 = 506, which leaves 9 pixels before this button.
    Button4 = place(new QPushButton(u"Ok"_s, GroupBox6), u"Button4"_s, QRect(515, 12, 75, 21),
                    Top | Right);

    m_namingBox.add(GroupBox6);
}
