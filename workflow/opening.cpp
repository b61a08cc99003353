/*
 * Replaces the test in the editor, either by one read from a file or by a blank start for a new
 * one. For an open, beginOpening clears the model and enters view mode, then openTestFile reads
 * the file and makes question 1 current. beginNewTest clears in the same way but returns to
 * editing and to the start folder.
 */
#include "workflow/opening.h"

#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "storage/readoutcome.h"
#include "storage/testfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Workflow {

DiscardQuestion openingQuestion()
{
    return {u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
            DiscardQuestion::CloseBox::GoesOn};
}

DiscardQuestion newTestQuestion()
{
    return {u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s,
            DiscardQuestion::CloseBox::Keeps};
}

void beginOpening(TestModel &model)
{
    ClearQuestions(model);
    // No question is current until a test is read.
    model.CurrentQuestion = 0;
    model.ViewMode = ViewModes::Viewing;
}

OpenOutcome openTestFile(TestModel &model, const QString &path)
{
    const QString previousTestDir = model.TestDir;
    model.TestDir = QFileInfo(path).absolutePath();
    const ReadResult read = ReadTestFile(path, model);
    if (!read.isRead()) {
        // The folder alone is put back here; the earlier questions went in beginOpening and do not
        // return.
        model.TestDir = previousTestDir;
        return {false, readOutcomeMessage(read.outcome)};
    }
    model.CurrentQuestion = 1;
    model.TestSaved = 0;
    // What a save killed half-way left beside the file would travel to the pupils with it.
    removeStaleReplacements(path);
    return {};
}

bool beginNewTest(TestModel &model)
{
    ClearQuestions(model);
    model.CurrentQuestion = 0;
    model.TestDir = model.StartDir;
    // Read before the next line overwrites the mode, or the result would be false each time.
    const bool leftViewMode = model.ViewMode == ViewModes::Viewing;
    model.ViewMode = ViewModes::Editing;
    return leftViewMode;
}

} // namespace Workflow
