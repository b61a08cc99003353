#include "workflow/opening.h"

#include "model/testmodel.h"
#include "storage/readoutcome.h"
#include "storage/testfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Workflow {

DiscardQuestion OpeningQuestion()
{
    return {u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
            DiscardQuestion::CloseBox::GoesOn};
}

DiscardQuestion NewTestQuestion()
{
    return {u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s,
            DiscardQuestion::CloseBox::Keeps};
}

void BeginOpening(TestModel &model)
{
    ClearQuestions(model);
    model.ViewMode = ViewModes::Viewing;
}

OpenOutcome OpenTestFile(TestModel &model, const QString &path)
{
    const QString previousTestDir = model.TestDir;
    model.TestDir = QFileInfo(path).absolutePath();
    const ReadResult read = ReadTestFile(path, model);
    if (!read.isRead()) {
        model.TestDir = previousTestDir;
        return {false, ReadOutcomeMessage(read.outcome)};
    }
    model.CurrentQuestion = 1;
    model.TestSaved = 0;
    return {};
}

bool BeginNewTest(TestModel &model)
{
    ClearQuestions(model);
    model.CurrentQuestion = 0;
    model.TestDir = model.StartDir;
    const bool leftViewMode = model.ViewMode == ViewModes::Viewing;
    model.ViewMode = ViewModes::Editing;
    return leftViewMode;
}

} // namespace Workflow
