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
    const ControlState rememberView = labelled(u"Изменить"_s, u"Переход в режим изменения теста"_s);
    const ControlState finishView =
        labelled(u"Просмотр критериев оценки и выход"_s,
                 u"Переход к вводу критериев оценки и выходу из программы"_s);
    const ControlState saveView = labelled(u"Выход"_s, u"Выход из программы"_s);

    // Columns: start-up, editing, the editing captions, the view captions, view, new test.
    return {
        {{Memo1, Edit1, Edit2, Edit3, Edit4, Edit5},
         {writable(), writable(), unchanged, unchanged, readOnly(), writable()}},
        {{CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5},
         {enabled(), enabled(), unchanged, unchanged, disabled(), enabled()}},
        {{Button1, Button3}, {enabled(), enabled(), unchanged, unchanged, disabled(), enabled()}},
        {{Edit7, Edit8, Edit9, Edit10},
         {writable(), writable(), unchanged, unchanged, readOnly(), writable()}},
        // Until an opened test is read there is nothing to save or print: a file that will
        // not open leaves no test behind.
        {{N4}, {enabled(), enabled(), enabled(), disabled(), disabled(), unchanged}},
        {{BitBtn3},
         {labelled(remember), rememberEditing, rememberEditing, unchanged, rememberView,
          unchanged}},
        {{Button6},
         {labelled(finish), finishEditing, finishEditing, finishView, unchanged, unchanged}},
        {{Button5},
         {labelled(save, u"Сохранение теста"_s), saveEditing, saveEditing, saveView, unchanged,
          unchanged}},
        {{N10}, {disabled(), enabled(), unchanged, unchanged, unchanged, unchanged}},
        // Printing waits for a named or opened test.
        {{N11}, {disabled(), unchanged, unchanged, disabled(), enabled(), unchanged}},
    };
}

void TForm1::setPresentation(Presentation presentation)
{
    applyPresentation(presentationTable(), presentation);
}
