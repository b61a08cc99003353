#include "editor/questionboxlayout.h"

#include <QPlainTextEdit>

TextBoxLayout layoutOfTextBox(const QPlainTextEdit &box)
{
    const QTextDocument &document = *box.document();
    TextBoxLayout layout;
    layout.font = document.defaultFont();
    layout.documentMargin = document.documentMargin();
    layout.option = document.defaultTextOption();
    // The box gives its document the width of its viewport, whatever the wrap mode.
    layout.textWidth = box.viewport()->width();
    return layout;
}
