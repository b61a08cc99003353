#pragma once

#include "print/printdocument.h"

#include <QString>

#include <functional>
#include <optional>

class WordProcessor;

// Builds a print in a new document of the word processor. The document is composed only once
// the word processor is connected and the new document made, and whatever went in before a
// failing step stays there and is handed over. The failing layer's message, or nothing when
// the whole document went in. With tellBeforeHandOver, a step that fails before the hand-over
// is told there first, so that the reason is read before the document covers the window, and
// only a failing hand-over is returned. A composition the user cancelled hands nothing over.
std::optional<QString>
SendToWord(WordProcessor &wordProcessor, const std::function<PrintDocument()> &compose,
           const std::function<void(const QString &)> &tellBeforeHandOver = {});
