#pragma once

#include <QString>

namespace Workflow {

// A question that asks whether the work in the editor may be forgotten. Each command that asks
// it words it in its own way, and treats the box's close box in its own way too.
struct DiscardQuestion
{
    enum class CloseBox {
        // Dismissing the box keeps the work, as No does.
        Keeps,
        // Dismissing the box lets the command go on, as Yes does.
        GoesOn,
    };

    QString text;
    CloseBox closeBox = CloseBox::Keeps;

    bool operator==(const DiscardQuestion &) const = default;
};

} // namespace Workflow
