#pragma once

#include <QString>

namespace Exchange {

// The category of the course's question bank named after the title. A "/" would open a
// subcategory; Moodle reads "//" as the character. A category is one line.
QString moodleCategory(const QString &title);

} // namespace Exchange
