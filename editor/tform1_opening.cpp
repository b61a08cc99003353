#include "editor/tform1.h"

#include "editor/shadowlabel.h"
#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "platform/prompts.h"
#include "platform/soundplayer.h"
#include "widgets/mediaplayer.h"
#include "workflow/opening.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Open a test: read-only until the user switches it to editing.
void TForm1::N3Click()
{
    if (!maybeDiscard(Workflow::openingQuestion()))
        return;
    beginOpening();
    const QString path = m_prompts.openFile(u"Файлы тестов (*.kvz)"_s, QString());
    if (path.isEmpty())
        return;
    showOpenedTest(path);
}

void TForm1::openTest(const QString &path)
{
    beginOpening();
    showOpenedTest(path);
}

void TForm1::beginOpening()
{
    removeRecoveryCopy();
    Workflow::beginOpening(m_model);
    // A sound that is playing plays on to its end.
    m_questionScreen.hide();
    // Its prints would find no test if this one will not open.
    m_printPanel.hide();
    setPresentation(Presentation::ViewCaptions);
}

void TForm1::showOpenedTest(const QString &path)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    const Workflow::OpenOutcome opened = Workflow::openTestFile(m_model, path);
    showCriteria(m_model.criteria);
    if (!opened.opened) {
        m_prompts.notice(opened.message);
        return;
    }
    m_namingBox.hide();
    m_questionScreen.show();
    m_files.setCurrentDir(m_model.TestDir);
    Memo1->setFocus();
    RxLabel2->setText(Cp1251::toUnicode(m_model.TestName));
    m_criteriaBox.hide();
    ShowQuestion();
    setPresentation(Presentation::View);
}

// Create a new test: back to the naming box.
void TForm1::N8Click()
{
    if (!maybeDiscard(Workflow::newTestQuestion()))
        return;
    removeRecoveryCopy();
    const bool leftViewMode = Workflow::beginNewTest(m_model);
    N11->setEnabled(false);
    // The player lets go of its sound file, which the next test may replace.
    m_soundPlayer.close();
    m_questionScreen.hide();
    m_helpPanel.hide();
    m_closingPanel.hide();
    m_criteriaBox.hide();
    setPresentation(Presentation::NewTest);
    showNavigation();
    showCriteria({});
    if (leftViewMode)
        setPresentation(Presentation::EditingCaptions);
    m_namingBox.show();
    Edit6->setFocus();
}
