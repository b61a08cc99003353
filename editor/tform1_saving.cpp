#include "editor/tform1.h"

#include "platform/prompts.h"
#include "workflow/saving.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A label breaks its lines at line feeds only; the system's messages break them with CR.
QString labelLines(QString text)
{
    return text.replace(u'\r', u'\n');
}

} // namespace

void TForm1::Button5Click()
{
    using Result = Workflow::SaveOutcome::Result;
    const Workflow::SaveOutcome saved =
        Workflow::saveTest(m_files, m_model, criteria(), m_fileWriting);
    switch (saved.result) {
    case Result::Closes:
        close();
        return;
    case Result::Refused:
        m_prompts.notice(saved.message);
        return;
    case Result::Failed:
        // The grading taken for the save goes into the copy too.
        keepRecoveryCopy({});
        m_prompts.error(saved.message);
        return;
    case Result::Saved:
        break;
    }
    removeRecoveryCopy();
    if (!saved.folderNotice.isEmpty())
        m_prompts.notice(saved.folderNotice);
    m_criteriaBox.hide();
    m_closingPanel.show();
    Label8->setText(labelLines(saved.message));
    // The box that had the focus is gone; the panel's first button takes it.
    Button7->setFocus();
}
