/*
 * Builds the closing panel, the criteria box and the print panel on the central widget. Each
 * container is made before its controls, then added to the object that shows and hides it, and
 * hidden at once, so it stays out of sight until asked for.
 */
#include "editor/tform1.h"

#include "editor/formbuilding.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace FormBuilding;

namespace {

QFrame *panel(QWidget *clientArea, const QString &name, const QRect &design, Qt::Edges anchors)
{
    QFrame *frame = placeContainer(new QFrame(clientArea), name, design, anchors);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without its own background the frame would let the controls beneath show through.
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

void TForm1::createClosingPanel()
{
    Panel1 = panel(centralWidget(), u"Panel1"_s, QRect(69, 146, 499, 93), Top);
    createClosingControls();
    m_closingPanel.add(Panel1);
    m_closingPanel.hide();
}

void TForm1::createCriteriaBox()
{
    GroupBox5 = placeContainer(new QGroupBox(u"Введите  критерий оценки "_s, centralWidget()),
                               u"GroupBox5"_s, QRect(117, 62, 405, 285), Top);
    createCriteriaControls();

    m_criteriaBox.add(GroupBox5);
    m_criteriaBox.hide();
}

void TForm1::createPrintPanel()
{
    Panel3 = panel(centralWidget(), u"Panel3"_s, QRect(198, 114, 241, 201), Top);
    // These controls take Panel3 as their parent, so it must exist by now.
    createPrintControls();
    createPaperPrintButton();
    m_printPanel.add(Panel3);
    m_printPanel.hide();
}
