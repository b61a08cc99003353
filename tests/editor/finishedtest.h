#pragma once

#include <QString>
#include <QStringList>

class EditorFixture;

// The roads to the criteria box and past the save, through the real commands.
namespace FinishedTest {

// Names the test, types each question (a text with the options "да" and "нет", the first
// marked), going on to the next with "Следующий вопрос", and finishes on the last one. True
// when the criteria box is on screen.
bool finish(EditorFixture &editor, const QString &name, const QStringList &questions);

// Types the grading texts key by key into Edit7 ... Edit10, replacing what they held.
void enterCriteria(EditorFixture &editor, const QString &five, const QString &four,
                   const QString &three, const QString &time = QString());

// Finishes a test of one question, enters 1, 0 and -1 and saves it. True when the closing panel
// is on screen.
bool saveNewTest(EditorFixture &editor, const QString &name);

} // namespace FinishedTest
