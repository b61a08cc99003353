#include "editor/hintabove.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

namespace {

// A tip is drawn this far below and right of the point it is shown at.
const QPoint tipOffset(2, 16);
constexpr int gap = 4;

// The height the hint's box will take on screen.
int hintHeight(const QWidget *control)
{
    QString text = control->toolTip();
    text.remove(u'\r');
    const int lines = int(text.count(u'\n')) + 1;
    const int frame = control->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    // With room to spare for the margins the tip keeps inside its frame.
    return lines * QFontMetrics(QToolTip::font()).lineSpacing() + 2 * frame + 12;
}

} // namespace

HintAbove::HintAbove(QWidget *control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
}

bool HintAbove::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || event->type() != QEvent::ToolTip)
        return false;
    const QPoint above = m_control->mapToGlobal(QPoint(0, -gap - hintHeight(m_control)));
    QToolTip::showText(above - tipOffset, m_control->toolTip(), m_control);
    return true;
}
