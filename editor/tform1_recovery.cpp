#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "workflow/recoverycopy.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Typing is copied at most this often, and at the latest this long after the last key.
constexpr auto typingCopyDelay = 2s;

} // namespace

void TForm1::connectRecoveryHandlers()
{
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(typingCopyDelay);
    connect(m_recoveryTimer, &QTimer::timeout, this, [this] { keepRecoveryCopy({}); });
    const auto typed = [this] {
        if (!m_recoveryTimer->isActive())
            m_recoveryTimer->start();
    };
    connect(Memo1, &QPlainTextEdit::textChanged, this, typed);
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        connect(answerBox(place), &QLineEdit::textEdited, this, typed);
        connect(markBox(place), &QCheckBox::clicked, this, typed);
    }
    for (QLineEdit *box : {Edit7, Edit8, Edit9, Edit10})
        connect(box, &QLineEdit::textEdited, this, typed);
}

void TForm1::keepRecoveryCopy(const std::vector<std::uint16_t> &changed)
{
    m_recoveryTimer->stop();
    // The boxes are read only for a copy that is written.
    if (m_recovery.wanted(m_model))
        m_recovery.record(m_model, questionForm(), criteria(), changed);
}

void TForm1::keepWholeRecoveryCopy()
{
    m_recoveryTimer->stop();
    if (m_recovery.wanted(m_model))
        m_recovery.recordAll(m_model, questionForm(), criteria());
}

void TForm1::removeRecoveryCopy()
{
    m_recoveryTimer->stop();
    m_recovery.remove();
}

void TForm1::offerRecoveredTests()
{
    const Workflow::RecoveryFolder &folder = m_recovery.folder();
    for (const QString &copy : folder.copies()) {
        std::unique_ptr<QLockFile> lock = Workflow::lockRecoveryCopy(copy);
        // Another editor is working on that test: the copy is its own.
        if (!lock)
            continue;
        Workflow::RecoveryFinding found = Workflow::inspectRecoveryCopy(folder, m_files, copy);
        if (!found.state) {
            m_prompts.notice(found.message);
            continue;
        }
        switch (m_prompts.question(found.message)) {
        case Prompts::Answer::Yes:
            m_recovery.adopt(found.state->TestDir, std::move(lock));
            restoreRecoveredTest(*found.state);
            return;
        case Prompts::Answer::No:
            folder.remove(copy);
            break;
        case Prompts::Answer::Closed:
            // Not a refusal: the copy is offered again at the next start.
            break;
        }
    }
}

// The question screen as it was when the copy was written.
void TForm1::restoreRecoveredTest(const Workflow::RecoveryState &state)
{
    Workflow::restoreRecoveryState(state, m_model);
    const bool viewing = m_model.ViewMode == ViewModes::Viewing;
    m_namingBox.hide();
    m_questionScreen.show();
    m_files.setCurrentDir(m_model.TestDir);
    N10->setEnabled(true);
    N11->setEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    RxLabel2->setText(Cp1251::toUnicode(m_model.TestName));
    ShowQuestion();
    showQuestionForm(state.screen);
    showCriteria(state.shownCriteria);
    if (viewing) {
        setPresentation(Presentation::ViewCaptions);
        setPresentation(Presentation::View);
    }
    Memo1->setFocus();
}
