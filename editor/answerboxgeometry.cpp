/*
 * Shifts and stretches the design's fixed rectangles by the height that the option boxes gain over
 * the design.
 */
#include "editor/answerboxgeometry.h"

#include <algorithm>

AnswerBoxGeometry answerBoxesFor(int boxHeight)
{
    constexpr std::array optionTops{32, 60, 90, 116, 144};
    constexpr std::array markTops{34, 62, 90, 118, 146};
    constexpr int markHeight = 17;
    const int growth = std::max(boxHeight, AnswerBoxGeometry::designBoxHeight) -
                       AnswerBoxGeometry::designBoxHeight;
    AnswerBoxGeometry geometry;
    for (std::size_t i = 0; i < optionTops.size(); ++i) {
        // At a boxHeight of 25 growth is 4, so the third box moves down by 2 * 4 to 98 and the
        // gaps between boxes stay the same.
        const int below = int(i) * growth;
        geometry.optionBoxes[i] = QRect(8, optionTops[i] + below, 322, 21 + growth);
        // The third tick is narrower in the design.
        const int markWidth = i == 2 ? 13 : 15;
        geometry.markBoxes[i] = QRect(341, markTops[i] + below, markWidth, markHeight + growth);
    }
    // For that height the groups change by 5 * 4 = 20: the answer group's top rises from 152 to
    // 132, and its lower edge stays at 337.
    const int groupGrowth = int(optionTops.size()) * growth;
    geometry.answerGroup = QRect(16, 152 - groupGrowth, 368, 185 + groupGrowth);
    geometry.questionGroup = QRect(16, 72, 602, 73 - groupGrowth);
    return geometry;
}
