/*
 * Runs the question list over the open test. The boxes are stored into the model before the dialog
 * is built from it, and the commands the dialog signals come back here to be applied to the model.
 * The screen and the list are then refreshed from the result, and a changed list also rewrites the
 * whole recovery copy.
 */
#include "editor/tform1.h"

#include "platform/prompts.h"
#include "workflow/questionlist.h"

using Command = QuestionListDialog::Command;

void TForm1::N12Click()
{
    if (!m_questionScreen.isShown() || !m_model.hasCurrent())
        return;
    // The list shows what the boxes hold, and whatever was typed is kept, as the
    // previous-question command keeps it.
    StoreQuestion();
    auto *list = new QuestionListDialog(m_model, m_model.ViewMode == ViewModes::Editing, this);
    list->setAttribute(Qt::WA_DeleteOnClose);
    connect(list, &QuestionListDialog::commandChosen, this,
            [this, list](Command command, std::uint16_t number) {
                questionListCommand(*list, command, number);
            });
    list->showQuestions(m_model.CurrentQuestion);
    list->open();
}

void TForm1::questionListCommand(QuestionListDialog &list, Command command, std::uint16_t number)
{
    // Going to a question changes no question, so it closes the dialog and leaves before the
    // recovery copy.
    if (command == Command::GoTo) {
        Workflow::goToQuestion(m_model, number);
        ShowQuestion();
        list.accept();
        return;
    }
    const Workflow::ListChange change = changeQuestionList(command, number);
    if (!change.message.isEmpty())
        m_prompts.notice(change.message);
    // Without a change the screen, the recovery copy and the list stay as they are.
    if (!change.changed)
        return;
    if (change.otherQuestionShown)
        ShowQuestion();
    else
        showNavigation();
    // The order itself changed, so every question is copied again.
    keepWholeRecoveryCopy();
    list.showQuestions(change.selected);
}

Workflow::ListChange TForm1::changeQuestionList(Command command, std::uint16_t number)
{
    switch (command) {
    case Command::Up:
        // The subtraction is done in int, hence the cast: Up on question 3 asks for place 2.
        return Workflow::moveQuestion(m_model, number, std::uint16_t(number - 1));
    case Command::Down:
        return Workflow::moveQuestion(m_model, number, std::uint16_t(number + 1));
    case Command::Remove:
        if (m_prompts.question(Workflow::removalQuestion(number)) != Prompts::Answer::Yes)
            return {};
        return Workflow::removeListedQuestion(m_model, number);
    case Command::Copy:
        return Workflow::copyQuestion(m_model, number);
    // questionListCommand deals with GoTo before it calls here.
    case Command::GoTo:
        break;
    }
    return {};
}
