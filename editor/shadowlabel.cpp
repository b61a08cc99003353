/*
 * Draws a one-line text twice, the shadow first so that the text covers it where they overlap.
 * Painting and the hint both take their text from shownText(), so the hint appears just when
 * something was cut.
 */
#include "editor/shadowlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QPoint shadowOffset(1, 1);

} // namespace

ShadowLabel::ShadowLabel(QWidget *parent) : QLabel(parent)
{
    // It draws its text as it stands, and is measured and read out so too.
    setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void ShadowLabel::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

QColor ShadowLabel::shadowColor() const
{
    // No colour set means an invalid QColor, and the palette is then asked at each call.
    return m_shadowColor.isValid() ? m_shadowColor : palette().color(QPalette::Light);
}

QString ShadowLabel::shownText() const
{
    // The shadow needs one more pixel on the right: contents 100 wide leave 99 for the text.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle,
                                    contentsRect().width() - shadowOffset.x());
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const int flags = int(alignment()) | Qt::TextSingleLine;
    const QString shown = shownText();
    painter.setPen(shadowColor());
    painter.drawText(area.translated(shadowOffset), flags, shown);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, shown);
}

bool ShadowLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
