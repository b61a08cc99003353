#pragma once

#include "editor/anchorlayout.h"

#include <QRect>
#include <QString>
#include <QWidget>

// Putting the window's controls at their design places, relative to their parent.
namespace FormBuilding {

inline constexpr Qt::Edges Left = Qt::LeftEdge;
inline constexpr Qt::Edges Top = Qt::TopEdge;
inline constexpr Qt::Edges Right = Qt::RightEdge;
inline constexpr Qt::Edges Bottom = Qt::BottomEdge;
inline constexpr Qt::Edges AllEdges = Left | Top | Right | Bottom;

// Names the control with its form name and places it in its parent's anchor layout.
template <typename Control>
Control *place(Control *control, const QString &name, const QRect &design, Qt::Edges anchors)
{
    control->setObjectName(name);
    AnchorLayout *layout = AnchorLayout::of(control->parentWidget());
    Q_ASSERT(layout);
    layout->place(control, design, anchors);
    return control;
}

// As place(), for a control that holds controls of its own placed relative to it.
template <typename Control>
Control *placeContainer(Control *control, const QString &name, const QRect &design,
                        Qt::Edges anchors)
{
    new AnchorLayout(control, design.size());
    return place(control, name, design, anchors);
}

} // namespace FormBuilding
