#include "editor/boxclicks.h"

#include <QMouseEvent>
#include <QWidget>

BoxClicks::BoxClicks(QWidget *box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
}

bool BoxClicks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // A label passes its clicks on to the box; they are still the label's.
        if (mouse->button() == Qt::LeftButton && m_box->rect().contains(at) && !m_box->childAt(at))
            Q_EMIT clicked();
    }
    return QObject::eventFilter(watched, event);
}
