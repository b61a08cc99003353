#include "print/questionlines.h"

#include "platform/cp1251.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <climits>

namespace {

// The text between line breaks, each break being CR LF, CR or LF, as a text document splits
// plain text into blocks.
std::vector<std::string_view> splitAtLineBreaks(std::string_view text)
{
    std::vector<std::string_view> blocks;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        blocks.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    blocks.push_back(text.substr(start));
    return blocks;
}

// The width a line may take, worked out as the plain-text box's document layout does.
qreal lineWidth(const TextBoxLayout &box)
{
    qreal width = box.textWidth > 0 ? box.textWidth : qreal(INT_MAX);
    width -= 2 * box.documentMargin;
    if (box.option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetricsF(box.font).horizontalAdvance(QChar(0x21B5));
    return width;
}

} // namespace

std::vector<std::string> displayedLines(std::string_view text, const TextBoxLayout &box)
{
    std::vector<std::string> lines;
    const qreal width = lineWidth(box);
    for (const std::string_view block : splitAtLineBreaks(text)) {
        // Each byte of the code page is one character, so a line's character range is its
        // byte range.
        QTextLayout layout(Cp1251::toUnicode(block), box.font);
        layout.setTextOption(box.option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            lines.emplace_back(
                block.substr(std::size_t(line.textStart()), std::size_t(line.textLength())));
        }
        layout.endLayout();
    }
    return lines;
}
