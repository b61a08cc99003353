#pragma once

#include <QRect>

#include <array>

// Where the answer options stand for a given height of their boxes: the design's at the design
// height, lower and taller for a larger font. The group box grows by what its boxes grow, into
// the question box above it, so that nothing below moves off a small window.
struct AnswerBoxGeometry
{
    static constexpr int designBoxHeight = 21;

    std::array<QRect, 5> optionBoxes;
    std::array<QRect, 5> markBoxes;
    // GroupBox2 and GroupBox1 in the window's client area.
    QRect answerGroup;
    QRect questionGroup;
};

// No shorter than the design height.
AnswerBoxGeometry answerBoxesFor(int boxHeight);
