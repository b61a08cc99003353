/*
 * Drives the editor through its own buttons and boxes, from naming a test over its questions and
 * grading texts to the save, so that tests can start from a later stage.
 */
#include "finishedtest.h"

#include "editorfixture.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace FinishedTest {

bool finish(EditorFixture &editor, const QString &name, const QStringList &questions)
{
    if (!editor.nameTest(name))
        return false;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        // BitBtn2 is clicked only between questions: two questions give type, BitBtn2, type, and
        // then Button6 finishes while the second is still on screen.
        if (i > 0)
            editor.click(u"BitBtn2"_s);
        editor.typeQuestion(questions[i], {u"да"_s, u"нет"_s}, {1});
    }
    editor.click(u"Button6"_s);
    return editor.control<QWidget>(u"GroupBox5"_s)->isVisible();
}

void enterCriteria(EditorFixture &editor, const QString &five, const QString &four,
                   const QString &three, const QString &time)
{
    const QString texts[] = {five, four, three, time};
    for (int i = 0; i < 4; ++i) {
        // i runs from 0 to 3, giving Edit7 to Edit10.
        auto *box = editor.control<QLineEdit>(u"Edit%1"_s.arg(7 + i));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        EditorFixture::type(box, texts[i]);
    }
}

bool saveNewTest(EditorFixture &editor, const QString &name)
{
    if (!finish(editor, name, {u"Сколько будет 2 + 2?"_s}))
        return false;
    enterCriteria(editor, u"1"_s, u"0"_s, u"-1"_s);
    editor.click(u"Button5"_s);
    return editor.control<QWidget>(u"Panel1"_s)->isVisible();
}

} // namespace FinishedTest
