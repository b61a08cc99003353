#include "editor/tform1.h"

#include "storage/testfolder.h"
#include "workflow/closing.h"

#include <QCloseEvent>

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
    const Workflow::ClosingDecision closing = Workflow::decideClosing(m_model, unstoredTyping());
    if (!maybeDiscard(closing.question))
        return false;
    if (closing.cleansUp)
        removeUnsavedTest(m_files, m_model);
    // After Yes the work is really gone.
    removeRecoveryCopy();
    return true;
}
