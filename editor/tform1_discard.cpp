#include "editor/tform1.h"

#include "platform/prompts.h"
#include "workflow/questionrules.h"

#include <QGroupBox>

bool TForm1::maybeDiscard(const Workflow::DiscardQuestion &question)
{
    switch (m_prompts.question(question.text)) {
    case Prompts::Answer::Yes:
        return true;
    case Prompts::Answer::No:
        return false;
    case Prompts::Answer::Closed:
        return question.closeBox == Workflow::DiscardQuestion::CloseBox::GoesOn;
    }
    return false;
}

bool TForm1::unstoredTyping() const
{
    // Hidden boxes hold a question that has been stored, or one that is forgotten.
    return !GroupBox1->isHidden() && m_model.ViewMode == ViewModes::Editing &&
           Workflow::holdsUnstoredTyping(questionForm(), m_model.current());
}
