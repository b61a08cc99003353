/*
 * Turns a typed name into a new, unsaved test. beginNaming resets the questions, checkTestName
 * stops an empty name, makeTestFolder creates the folder and words its failures with
 * brokenNameRule, and completeNaming stores the name once the folder is there. A refusal also says
 * whether the focus returns to the name box.
 */
#include "workflow/naming.h"

#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "storage/foldername.h"
#include "storage/testfolder.h"

using namespace Qt::StringLiterals;

namespace Workflow {

bool beginNaming(TestModel &model)
{
    const bool leftViewMode = model.ViewMode == ViewModes::Viewing;
    model.ViewMode = ViewModes::Editing;
    // Questions are numbered from 1 and element 0 is a filler, so one question takes two elements.
    model.Questions.assign(2, Vopros{});
    model.QuestionCount = 1;
    return leftViewMode;
}

NamingOutcome checkTestName(const QString &name)
{
    if (name.isEmpty())
        return {false, u"Нужно ввести название теста"_s, true};
    return {};
}

NamingOutcome makeTestFolder(FileServices &files, TestModel &model, const QString &name)
{
    switch (CreateTestFolder(files, model, name)) {
    case TestFolderOutcome::Created:
        break;
    case TestFolderOutcome::AlreadyExists:
        return {false, u"Не могу создать папку \""_s + name + u"\". Она уже существует."_s, true};
    case TestFolderOutcome::CannotCreate:
        // Asked once the creation has failed: a broken rule gives its own message and the focus
        // back, while a name that keeps the rules gets the general message and leaves the focus
        // alone.
        if (const QString rule = brokenNameRule(name); !rule.isEmpty())
            return {false, rule, true};
        return {false, u"Непредвиденная ошибка. Невозможно создать папку с таким именем."_s, false};
    }
    return {};
}

QString brokenNameRule(const QString &name)
{
    using Rule = FolderNameCheck::Rule;
    const FolderNameCheck check = checkFolderName(name);
    switch (check.rule) {
    // An empty name shares the empty answer of a usable one, because checkTestName has its own
    // message for it.
    case Rule::Usable:
    case Rule::Empty:
        break;
    case Rule::EndsInBlankOrDot:
        return u"Имя теста не может оканчиваться пробелом или точкой."_s;
    case Rule::ReservedCharacter:
    case Rule::OutsideCodePage:
        return u"Символ «%1» нельзя использовать в имени теста."_s.arg(check.culprit);
    case Rule::ControlCharacter:
        return u"Управляющие символы нельзя использовать в имени теста."_s;
    case Rule::DeviceName:
        return u"Имя «%1» Windows отводит устройству, поэтому тест так назвать нельзя."_s.arg(
            check.culprit);
    }
    return {};
}

void completeNaming(TestModel &model, const QString &name)
{
    model.CurrentQuestion = 1;
    model.TestName = Cp1251::fromUnicode(name);
    // A new test has not been saved, whatever happened to the one before it.
    model.TestSaved = 0;
}

} // namespace Workflow
