#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Keeps the children of one widget where the window's design put them while the widget is
// resized: a child anchored to two opposite edges stretches, one anchored to a single edge keeps
// its distance from that edge, and one anchored to neither keeps its centre at the same fraction
// of the parent's length. Each axis is treated on its own.
class AnchorLayout final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnchorLayout)

public:
    // designSize is the parent's size for which the children's design geometries are given.
    AnchorLayout(QWidget *parent, QSize designSize);

    // The layout of parent, or nullptr when it has none.
    static AnchorLayout *of(const QWidget *parent);

    QSize designSize() const { return m_designSize; }

    void place(QWidget *child, const QRect &designGeometry, Qt::Edges anchors);
    // For a child that sizes itself to its content, such as a label as wide as its text: only
    // its position follows the anchors.
    void placeAt(QWidget *child, const QPoint &designPosition, Qt::Edges anchors);

    // A placed child's design geometry changes, its anchors stay.
    void setDesignGeometry(QWidget *child, const QRect &designGeometry);

    // Lays the children out for the parent's current size; children with layouts of their own
    // lay out theirs in turn.
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement
    {
        QPointer<QWidget> child;
        QRect design;
        Qt::Edges anchors;
        bool keepsOwnSize = false;
    };

    void applyTo(const Placement &placement);

    QWidget *m_parent = nullptr;
    QSize m_designSize;
    std::vector<Placement> m_placements;
};
