#include "editor/tform1.h"

#include "platform/cp1251.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

void TForm1::ShowQuestion()
{
    showNavigation();
    showQuestionForm(Workflow::shownForm(m_model.current()));
    // A sound that will not open still lets the picture box show this question's picture, not
    // the last question's.
    const bool soundShown = showQuestionSound();
    showQuestionPicture(PictureMissing::Say,
                        soundShown ? PictureFault::Say : PictureFault::Quiet);
    if (!soundShown)
        m_prompts.notice(u"Ошибка открытия теста. Тест неисправен."_s);
}

// The only place that reads the question boxes.
Workflow::QuestionForm TForm1::questionForm() const
{
    Workflow::QuestionForm form;
    form.QuestionText = Workflow::questionTextFromScreen(Memo1->toPlainText());
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        form.Answers.at(place - 1) = Cp1251::fromUnicode(answerBox(place)->text());
        form.Marks.at(place - 1) = markBox(place)->isChecked();
    }
    return form;
}

// The only place that fills them.
void TForm1::showQuestionForm(const Workflow::QuestionForm &form)
{
    Memo1->setPlainText(Workflow::questionTextToScreen(form.QuestionText));
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        answerBox(place)->setText(Cp1251::toUnicode(form.answer(place)));
        markBox(place)->setChecked(form.marked(place));
    }
}
