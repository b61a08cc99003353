#include "editor/tform1.h"

#include "platform/prompts.h"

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
