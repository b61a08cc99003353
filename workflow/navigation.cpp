#include "workflow/navigation.h"

#include "model/testmodel.h"

using namespace Qt::StringLiterals;

namespace Workflow {

NextQuestionStep GoToNextQuestion(TestModel &model)
{
    if (model.CurrentQuestion >= MaxQuestionCount)
        return {false, u"В тесте не может быть больше %1 вопросов."_s.arg(MaxQuestionCount), false};
    ++model.CurrentQuestion;
    if (model.ViewMode == ViewModes::Editing && model.CurrentQuestion > model.QuestionCount) {
        // Grows by amortised appends; the new element is blank.
        model.Questions.resize(std::size_t(model.CurrentQuestion) + 1);
        model.QuestionCount = model.CurrentQuestion;
    }
    return {true,
            {},
            model.ViewMode == ViewModes::Viewing && model.CurrentQuestion == model.LoadedCount};
}

bool HasPreviousQuestion(const TestModel &model)
{
    return model.CurrentQuestion > 1;
}

bool GoToPreviousQuestion(TestModel &model)
{
    --model.CurrentQuestion;
    return model.CurrentQuestion == 1;
}

} // namespace Workflow
