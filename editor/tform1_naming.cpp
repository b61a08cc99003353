/*
 * Takes a new test from its name to its first question. The button and the key handler of Edit6
 * both run namingStep, which goes on only once ConfirmTestName has had the name accepted and the
 * folder made. A refusal at either check is shown as a notice and leaves the naming box up.
 */
#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "workflow/naming.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

void TForm1::Button4Click()
{
    namingStep();
}

void TForm1::Edit6KeyPress()
{
    namingStep();
}

void TForm1::namingStep()
{
    if (Workflow::beginNaming(m_model))
        setPresentation(Presentation::EditingCaptions);
    if (!ConfirmTestName())
        return;

    N11->setEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    Workflow::completeNaming(m_model, Edit6->text());
    ShowQuestion();
}

bool TForm1::ConfirmTestName()
{
    const QString name = Edit6->text();
    if (!namingAccepted(Workflow::checkTestName(name)))
        return false;
    RxLabel2->setText(name);
    // The folder comes after the name check, so a refused name makes none.
    if (!namingAccepted(Workflow::makeTestFolder(m_files, m_model, name)))
        return false;

    m_namingBox.hide();
    m_questionScreen.show();
    m_files.setCurrentDir(m_model.TestDir);
    N10->setEnabled(true);
    GroupBox1->setFocus();
    return true;
}

bool TForm1::namingAccepted(const Workflow::NamingOutcome &outcome)
{
    if (outcome.accepted)
        return true;
    m_prompts.notice(outcome.message);
    if (outcome.focusName)
        Edit6->setFocus();
    return false;
}
