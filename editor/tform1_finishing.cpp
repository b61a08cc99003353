#include "editor/tform1.h"

#include "platform/prompts.h"
#include "workflow/finishing.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Save the test and finish, from the button and from the menu.
void TForm1::Button6Click()
{
    // From the menu, there may be no question on screen to finish from.
    if (!m_questionScreen.isShown()) {
        m_prompts.notice(u"Недостаточно информации для сохранения"_s);
        return;
    }
    if (!ValidateQuestion())
        return;
    StoreQuestion();
    const bool checked = CheckLastQuestion();
    // An exclusion moves every question after it.
    keepWholeRecoveryCopy();
    if (!checked)
        return;
    N3->setEnabled(false);
    N8->setEnabled(false);
    m_printPanel.hide();
    m_questionScreen.hide();
    showCriteriaBox();
}

bool TForm1::CheckLastQuestion()
{
    const std::optional<std::uint16_t> badlyFilled = Workflow::firstBadlyFilledQuestion(m_model);
    if (!badlyFilled)
        return true;
    if (m_prompts.question(Workflow::exclusionQuestion(*badlyFilled)) != Prompts::Answer::Yes)
        return false;
    Workflow::removeQuestion(m_model, *badlyFilled);
    return true;
}
