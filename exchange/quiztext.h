#pragma once

#include <QString>

namespace Exchange {

// A text that a quiz file gives as plain text: line ends become "\n" and control characters
// other than TAB blanks, as the test file stores them.
QString plainQuizText(QString text);

} // namespace Exchange
