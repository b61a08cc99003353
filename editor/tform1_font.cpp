#include "editor/tform1.h"

#include "editor/anchorlayout.h"
#include "editor/answerboxgeometry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The question and answer boxes take the chosen font until the program ends; nothing else does.
void TForm1::N10Click()
{
    const std::optional<QFont> font = FontDialog1.execute(m_prompts);
    if (!font)
        return;
    Memo1->setFont(*font);
    for (QLineEdit *box : {Edit1, Edit2, Edit3, Edit4, Edit5})
        box->setFont(*font);
    layOutAnswerBoxes();
}

// A larger font needs taller boxes, or its descenders are cut off.
void TForm1::layOutAnswerBoxes()
{
    const AnswerBoxGeometry geometry = answerBoxesFor(Edit1->sizeHint().height());
    AnchorLayout *inGroup = AnchorLayout::of(GroupBox2);
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        inGroup->setDesignGeometry(answerBox(place),
                                   geometry.optionBoxes.at(std::size_t(place - 1)));
        inGroup->setDesignGeometry(markBox(place), geometry.markBoxes.at(std::size_t(place - 1)));
    }
    AnchorLayout *inWindow = AnchorLayout::of(centralWidget());
    inWindow->setDesignGeometry(GroupBox2, geometry.answerGroup);
    inWindow->setDesignGeometry(GroupBox1, geometry.questionGroup);
}
