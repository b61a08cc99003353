#include "editor/tform1.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>

// Enter in an answer box goes on to the next one; Edit5, the last, has no Enter of its own.
void TForm1::Edit1KeyPress()
{
    Edit2->setFocus();
}

void TForm1::Edit2KeyPress()
{
    Edit3->setFocus();
}

void TForm1::Edit3KeyPress()
{
    Edit4->setFocus();
}

void TForm1::Edit4KeyPress()
{
    Edit5->setFocus();
}

QLineEdit *TForm1::answerBox(int place) const
{
    const std::array boxes{Edit1, Edit2, Edit3, Edit4, Edit5};
    return boxes.at(place - 1);
}

QCheckBox *TForm1::markBox(int place) const
{
    const std::array boxes{CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    return boxes.at(place - 1);
}
