/*
 * Saves the test to its file in a fixed order: the checks, then the folder, then the write.
 * saveTest returns at the first step that does not succeed, so a refused grading text or value
 * leaves the disk untouched. The shorter form only supplies the POSIX file calls to the one that
 * does the work. prepareTestFolder may make a lost folder again, and its notice is returned with a
 * completed save.
 */
#include "workflow/saving.h"

#include "model/testmodel.h"
#include "platform/fileservices.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"
#include "storage/keyvalue.h"
#include "storage/testfile.h"
#include "workflow/criteriarules.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Workflow {

namespace {

// Starts with a line break because it is added to the end of each refusal about the folder.
const QString keptInEditor =
    u"\rТест остается в редакторе: верните папку на место и сохраните его снова."_s;

bool namesMedia(const TestModel &model)
{
    // Starts at 1 because element 0 is no question. Only the names are looked at, not whether the
    // files exist.
    for (std::size_t number = 1; number <= model.QuestionCount; ++number) {
        const Vopros &question = model.Questions.at(number);
        if (!question.SoundFile.empty() || !question.PictureFile.empty())
            return true;
    }
    return false;
}

// The test folder, made again if it has gone; a refusal's message, or nothing when the save may
// go on. notice tells of a folder made again.
std::optional<QString> prepareTestFolder(FileServices &folders, const TestModel &model,
                                         QString &notice)
{
    const QString folder = QDir::toNativeSeparators(model.TestDir);
    if (folders.folderExists(model.TestDir))
        return std::nullopt;
    if (folders.fileExists(model.TestDir))
        return u"На месте папки теста \"%1\" теперь файл."_s.arg(folder) + keptInEditor;
    // Only the last level is made again: for /work/tests/one, the folder /work/tests must still be
    // there.
    const QString parent = QFileInfo(model.TestDir).path();
    if (!folders.folderExists(parent))
        return u"Папка теста \"%1\" не найдена, и сделать ее заново негде: нет папки \"%2\"."_s.arg(
                   folder, QDir::toNativeSeparators(parent)) +
               keptInEditor;
    if (!folders.makeFolder(model.TestDir))
        return u"Папка теста \"%1\" не найдена, и сделать ее заново не удалось."_s.arg(folder) +
               keptInEditor;
    // The current directory was the folder that went; the names of the test address the new one.
    folders.setCurrentDir(model.TestDir);
    notice =
        u"Папка теста \"%1\" не найдена. Она сделана заново, и тест сохранен в нее."_s.arg(folder);
    if (namesMedia(model))
        notice += u"\rРисунков и звуков вопросов в ней нет: добавьте их снова."_s;
    return std::nullopt;
}

} // namespace

SaveOutcome saveTest(FileServices &folders, TestModel &model, const Criteria &criteria)
{
    PosixFileWriting files;
    return saveTest(folders, model, criteria, files);
}

SaveOutcome saveTest(FileServices &folders, TestModel &model, const Criteria &criteria,
                     FileWriting &files)
{
    using Result = SaveOutcome::Result;
    if (model.ViewMode == ViewModes::Viewing)
        return {Result::Closes, {}, {}};
    const CriteriaCheck check = ValidateCriteria(criteria, model.QuestionCount);
    if (!check.valid)
        return {Result::Refused, check.message, {}};
    // Comes before composing, which gets its data from the model alone. A refusal or failed write
    // further down therefore leaves the new grading texts in the model.
    model.criteria = criteria;
    const ComposedTestFile composed = composeCheckedTestFile(model);
    if (composed.keyValue)
        return {Result::Refused, keyValueMessage(*composed.keyValue), {}};
    QString folderNotice;
    if (const std::optional<QString> refusal = prepareTestFolder(folders, model, folderNotice))
        return {Result::Refused, *refusal, {}};
    // What a save killed half-way left beside the file would travel to the pupils with it.
    removeStaleReplacements(model.TestFile);
    const FileResult written = replaceFile(model.TestFile, composed.bytes, files);
    if (!written.ok)
        return {Result::Failed, written.error, {}};
    // A failed write has returned above, so TestSaved then keeps the value it had.
    model.TestSaved = 1;
    return {Result::Saved,
            u"Ваш тест сохранен в каталоге:\r"_s + QDir::toNativeSeparators(model.TestDir) +
                u"\rДо новых встреч"_s,
            folderNotice};
}

void criteriaEdited(TestModel &model)
{
    // The changed texts are not taken into the model here; that happens in the next saveTest.
    model.TestSaved = 0;
}

} // namespace Workflow
