#include "editor/anchorlayout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

struct Span
{
    int start = 0;
    int length = 0;
};

// One axis: nearEdge is the left or top anchor, farEdge the right or bottom one.
Span follow(Span design, int designParent, int parent, bool nearEdge, bool farEdge)
{
    const int growth = parent - designParent;
    if (nearEdge && farEdge)
        return {design.start, std::max(0, design.length + growth)};
    if (nearEdge)
        return design;
    if (farEdge)
        return {design.start + growth, design.length};
    if (designParent <= 0)
        return design;
    const double centreFraction = (design.start + design.length / 2.0) / designParent;
    return {qRound(centreFraction * parent - design.length / 2.0), design.length};
}

} // namespace

AnchorLayout::AnchorLayout(QWidget *parent, QSize designSize)
    : QObject(parent), m_parent(parent), m_designSize(designSize)
{
    parent->installEventFilter(this);
}

AnchorLayout *AnchorLayout::of(const QWidget *parent)
{
    return parent->findChild<AnchorLayout *>(QString(), Qt::FindDirectChildrenOnly);
}

void AnchorLayout::place(QWidget *child, const QRect &designGeometry, Qt::Edges anchors)
{
    m_placements.push_back({child, designGeometry, anchors, false});
    applyTo(m_placements.back());
}

void AnchorLayout::placeAt(QWidget *child, const QPoint &designPosition, Qt::Edges anchors)
{
    m_placements.push_back({child, QRect(designPosition, child->size()), anchors, true});
    applyTo(m_placements.back());
}

void AnchorLayout::setDesignGeometry(QWidget *child, const QRect &designGeometry)
{
    for (Placement &placement : m_placements) {
        if (placement.child == child) {
            placement.design = designGeometry;
            applyTo(placement);
        }
    }
}

void AnchorLayout::apply()
{
    for (const Placement &placement : m_placements)
        applyTo(placement);
}

void AnchorLayout::applyTo(const Placement &placement)
{
    QWidget *child = placement.child;
    if (!child)
        return;
    QRect design = placement.design;
    Qt::Edges anchors = placement.anchors;
    if (placement.keepsOwnSize) {
        design.setSize(child->size());
        // A child of its own size cannot stretch; it keeps to its near edge.
        if (anchors.testFlags(Qt::LeftEdge | Qt::RightEdge))
            anchors &= ~Qt::RightEdge;
        if (anchors.testFlags(Qt::TopEdge | Qt::BottomEdge))
            anchors &= ~Qt::BottomEdge;
    }
    const QSize size = m_parent->size();
    const Span x = follow({design.x(), design.width()}, m_designSize.width(), size.width(),
                          anchors.testFlag(Qt::LeftEdge), anchors.testFlag(Qt::RightEdge));
    const Span y = follow({design.y(), design.height()}, m_designSize.height(), size.height(),
                          anchors.testFlag(Qt::TopEdge), anchors.testFlag(Qt::BottomEdge));
    child->setGeometry(x.start, y.start, x.length, y.length);
    // A hidden child is told of its new size only when it is shown, so its own children are laid
    // out here; for a visible one this repeats what its resize event did.
    if (AnchorLayout *inner = of(child))
        inner->apply();
}

bool AnchorLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parent && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
