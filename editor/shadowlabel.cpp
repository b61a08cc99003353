#include "editor/shadowlabel.h"

#include <QPainter>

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
    return m_shadowColor.isValid() ? m_shadowColor : palette().color(QPalette::Light);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const int flags = int(alignment()) | Qt::TextSingleLine;
    painter.setPen(shadowColor());
    painter.drawText(area.translated(shadowOffset), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, text());
}
