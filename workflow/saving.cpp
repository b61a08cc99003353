#include "workflow/saving.h"

#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"
#include "storage/keyvalue.h"
#include "storage/testfile.h"
#include "workflow/criteriarules.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace Workflow {

SaveOutcome SaveTest(TestModel &model, const Criteria &criteria)
{
    PosixFileWriting files;
    return SaveTest(model, criteria, files);
}

SaveOutcome SaveTest(TestModel &model, const Criteria &criteria, FileWriting &files)
{
    using Result = SaveOutcome::Result;
    if (model.ViewMode == ViewModes::Viewing)
        return {Result::Closes, {}};
    const CriteriaCheck check = ValidateCriteria(criteria, model.QuestionCount);
    if (!check.valid)
        return {Result::Refused, check.message};
    model.criteria = criteria;
    if (const std::optional<KeyValue> key = FindKeyValue(model))
        return {Result::Refused, KeyValueMessage(*key)};
    // What a save killed half-way left beside the file would travel to the pupils with it.
    RemoveStaleReplacements(model.TestFile);
    const FileResult written = WriteTestFile(model.TestFile, model, files);
    if (!written.ok)
        return {Result::Failed, written.error};
    model.TestSaved = 1;
    return {Result::Saved, u"Ваш тест сохранен в каталоге:\r"_s +
                               QDir::toNativeSeparators(model.TestDir) + u"\rДо новых встреч"_s};
}

void CriteriaEdited(TestModel &model)
{
    model.TestSaved = 0;
}

} // namespace Workflow
