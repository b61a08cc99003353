#pragma once

#include <QFont>

// The window was laid out for classic Windows: its "MS Sans Serif" 8 pt, its control metrics
// and its group boxes with the caption set into the frame.
namespace WindowsLook {

// "MS Sans Serif" 8 pt regular. Linux lacks the face, so it is mapped to Liberation Sans, whose
// metrics are close enough for the captions to fit their controls.
QFont defaultFont();

// Gives the whole application Qt's Windows style and the default font, so that message boxes
// and dialogs look like the window.
void applyToApplication();

} // namespace WindowsLook
