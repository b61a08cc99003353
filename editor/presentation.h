#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

class QObject;

// The states of the window's controls as the work moves between editing and viewing a test.
enum class Presentation {
    StartUp,
    Editing,
    // The editing captions and hints alone, which the naming step and the new-test command give
    // back after view mode.
    EditingCaptions,
    // What the open command sets before its file dialog.
    ViewCaptions,
    // The rest of view mode, once a test has been read.
    View,
    // The new-test command: every box and button usable again, the captions left alone.
    NewTest,
};
inline constexpr std::size_t PresentationCount = 6;

// What one presentation sets on a control; an empty field leaves that property as it was.
struct ControlState
{
    std::optional<QString> caption;
    std::optional<QString> hint;
    std::optional<bool> enabled;
    std::optional<bool> readOnly;
};

// Controls that take the same state, with that state in every presentation.
struct PresentationRow
{
    QList<QObject *> controls;
    std::array<ControlState, PresentationCount> states;
};

// Sets every row's state of the presentation on its controls: buttons, menu items, text boxes.
void applyPresentation(const QList<PresentationRow> &table, Presentation presentation);

namespace ControlStates {

inline const ControlState unchanged{};

inline ControlState writable()
{
    ControlState state;
    state.readOnly = false;
    return state;
}

inline ControlState readOnly()
{
    ControlState state;
    state.readOnly = true;
    return state;
}

inline ControlState enabled()
{
    ControlState state;
    state.enabled = true;
    return state;
}

inline ControlState disabled()
{
    ControlState state;
    state.enabled = false;
    return state;
}

// An empty hint removes the one the control had.
inline ControlState labelled(const QString &caption, const QString &hint = QString())
{
    ControlState state;
    state.caption = caption;
    state.hint = hint;
    return state;
}

} // namespace ControlStates
