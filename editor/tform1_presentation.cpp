#include "editor/tform1.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace ControlStates;

// One row per control or group of controls that take the same state; the columns are the
// presentations, in the order of the Presentation values.
QList<PresentationRow> TForm1::presentationTable() const
{
    const QString remember = u"Запомнить"_s;
    const QString finish = u"Сохранить тест и закончить работу"_s;
    const QString save = u"Сохранить"_s;
    const ControlState rememberEditing = labelled(remember, u"Запись текущего вопроса в тест"_s);
    const ControlState finishEditing =
        labelled(finish, u"Переход к вводу критериев оценки и окончанию работы"_s);
    const ControlState saveEditing = labelled(save, u"Сохранить тест"_s);

    // Columns: start-up, editing, the editing captions alone.
    return {
        {{Memo1, Edit1, Edit2, Edit3, Edit4, Edit5}, {writable(), writable(), unchanged}},
        {{CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5},
         {enabled(), enabled(), unchanged}},
        {{Button1, Button3}, {enabled(), enabled(), unchanged}},
        {{N4}, {enabled(), enabled(), unchanged}},
        {{BitBtn3}, {labelled(remember), rememberEditing, rememberEditing}},
        {{Button6}, {labelled(finish), finishEditing, finishEditing}},
        {{Button5}, {labelled(save, u"Сохранение теста"_s), saveEditing, saveEditing}},
        {{BitBtn2}, {enabled(), enabled(), unchanged}},
        {{N10}, {disabled(), enabled(), unchanged}},
        // The first question has no previous one, and printing waits for a named test.
        {{BitBtn1, N11}, {disabled(), unchanged, unchanged}},
    };
}

void TForm1::setPresentation(Presentation presentation)
{
    applyPresentation(presentationTable(), presentation);
}
