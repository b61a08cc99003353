#pragma once

#include <QString>

namespace Exchange {

// A text that a quiz file gives as plain text: line ends become "\n" and control characters
// other than TAB blanks, as the test file stores them.
QString plainQuizText(QString text);

// The text on one line: each run of line breaks becomes one blank.
QString oneLine(QString text);

} // namespace Exchange
