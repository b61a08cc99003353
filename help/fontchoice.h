#pragma once

#include "platform/windowslook.h"

#include <QFont>

#include <optional>

class Prompts;

// The font command's dialog: the sizes it offers, and the font it starts from, which is the
// window's own until the user confirms another. Nothing of it outlives the program.
class FontChoice final
{
public:
    static constexpr int MinPointSize = 8;
    static constexpr int MaxPointSize = 14;

    QFont font() const { return m_font; }

    // The confirmed font, which the next choice starts from; nothing when cancelled.
    std::optional<QFont> execute(Prompts &prompts);

private:
    QFont m_font = WindowsLook::defaultFont();
};
