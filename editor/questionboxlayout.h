#pragma once

#include "print/questionlines.h"

class QPlainTextEdit;

// How the box lays out its text now: its document's font, margin and wrapping, and the width
// its document is given.
TextBoxLayout layoutOfTextBox(const QPlainTextEdit &box);
