#pragma once

#include <QFont>
#include <QTextOption>

#include <string>
#include <string_view>
#include <vector>

// How a plain-text box lays out its text: what its document is given by the box.
struct TextBoxLayout
{
    QFont font;
    // The width the box gives its document; 0 or less lays out without a width limit.
    qreal textWidth = 0;
    qreal documentMargin = 4;
    QTextOption option;
};

// The lines of a text (code page 1251) as a plain-text box of that layout displays them: one per
// line break (CR LF, CR or LF), and one more at each point where the box wraps a long line. A
// wrapped line keeps the blanks at its end, as the box shows them there.
std::vector<std::string> displayedLines(std::string_view text, const TextBoxLayout &box);
