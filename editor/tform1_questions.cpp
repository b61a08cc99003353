/*
 * Moves between questions and stores what the boxes hold. Both directions keep one order: store
 * the question being left, move the model, show the question arrived at, then put both into the
 * recovery copy. Storing is given no question number, so it has to come before the move. Going
 * forward and remembering demand a valid question first.
 */
#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "workflow/navigation.h"
#include "workflow/questionrules.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TForm1::showNavigation()
{
    const Workflow::QuestionNavigation navigation = Workflow::navigationOf(m_model);
    RxLabel3->setText(navigation.number);
    BitBtn1->setEnabled(navigation.back);
    BitBtn2->setEnabled(navigation.forward);
}

void TForm1::StoreQuestion()
{
    m_files.setCurrentDir(m_model.TestDir);
    Workflow::StoreQuestion(questionForm(), m_model);
}

bool TForm1::ValidateQuestion()
{
    const Workflow::QuestionCheck check = Workflow::ValidateQuestion(questionForm());
    if (check.valid)
        return true;
    m_prompts.notice(check.message);
    if (check.focusQuestionText)
        Memo1->setFocus();
    return false;
}

// Previous question: the question left is stored as it is, complete or not.
void TForm1::BitBtn1Click()
{
    if (!Workflow::navigationOf(m_model).back)
        return;
    // Taken before the move, because afterwards CurrentQuestion names the new question.
    const std::uint16_t left = m_model.CurrentQuestion;
    StoreQuestion();
    Workflow::goToPreviousQuestion(m_model);
    ShowQuestion();
    keepRecoveryCopy({left, m_model.CurrentQuestion});
}

// Next question.
void TForm1::BitBtn2Click()
{
    if (!ValidateQuestion())
        return;
    const std::uint16_t left = m_model.CurrentQuestion;
    StoreQuestion();
    const Workflow::NextQuestionStep step = Workflow::goToNextQuestion(m_model);
    // The question was already stored, so it goes into the recovery copy although the boxes keep
    // showing it.
    if (!step.moved) {
        keepRecoveryCopy({left});
        m_prompts.notice(step.message);
        return;
    }
    ShowQuestion();
    keepRecoveryCopy({left, m_model.CurrentQuestion});
    Memo1->setFocus();
}

// Remember, or in view mode the edit command.
void TForm1::BitBtn3Click()
{
    // In view mode the click just switches to editing; nothing is checked or stored.
    if (m_model.ViewMode == ViewModes::Viewing) {
        m_model.ViewMode = ViewModes::Editing;
        setPresentation(Presentation::Editing);
        showNavigation();
        return;
    }
    if (!ValidateQuestion())
        return;
    StoreQuestion();
    keepRecoveryCopy({m_model.CurrentQuestion});
}
