#pragma once

#include <QString>
#include <QStringList>

// What the editor killed in the middle of its work had typed: three questions stored, each with
// the options "да" and "нет", the first marked, and a fourth still in the boxes.
namespace KilledEditor {

inline const QString testName = QStringLiteral("Выживший");
inline const QStringList storedQuestions{QStringLiteral("Первый вопрос"),
                                         QStringLiteral("Второй вопрос"),
                                         QStringLiteral("Третий вопрос")};
inline const QString unstoredText = QStringLiteral("Четвертый, еще не запомнен");

} // namespace KilledEditor
