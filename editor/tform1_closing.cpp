#include "editor/tform1.h"

#include "platform/prompts.h"
#include "storage/testfolder.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

void TForm1::N7Click()
{
    close();
}

// The menu, the window's close box and the exit buttons all come through here.
void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TForm1::FormClose()
{
    if (m_model.TestSaved == 1 || m_model.ViewMode == 1)
        return m_prompts.question(u"Закрыть программу?"_s) == Prompts::Answer::Yes;
    if (m_prompts.question(u"Закрыть программу без сохранения?"_s) != Prompts::Answer::Yes)
        return false;
    RemoveUnsavedTest(m_files, m_model);
    return true;
}
