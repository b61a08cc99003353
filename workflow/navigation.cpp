/*
 * Moves the current question number by one and works out which moves to offer, from the mode and
 * the counters of the model.
 */
#include "workflow/navigation.h"

#include "model/testmodel.h"

using namespace Qt::StringLiterals;

namespace Workflow {

QuestionNavigation navigationOf(const TestModel &model)
{
    const std::uint16_t current = model.CurrentQuestion;
    // With three questions loaded, viewing offers forward on 2 but not on 3. Editing offers it
    // even at the limit, where goToNextQuestion refuses.
    return {current == 0 ? QString() : QString::number(current), current > 1,
            model.ViewMode == ViewModes::Editing || current < model.LoadedCount};
}

QString fullTestMessage()
{
    return u"В тесте не может быть больше %1 вопросов."_s.arg(MaxQuestionCount);
}

NextQuestionStep goToNextQuestion(TestModel &model)
{
    // Tested before the increment, which would wrap 65535 to 0.
    if (model.CurrentQuestion >= MaxQuestionCount)
        return {false, fullTestMessage()};
    ++model.CurrentQuestion;
    if (model.ViewMode == ViewModes::Editing && model.CurrentQuestion > model.QuestionCount) {
        // Grows by amortised appends; the new element is blank.
        model.Questions.resize(std::size_t(model.CurrentQuestion) + 1);
        model.QuestionCount = model.CurrentQuestion;
    }
    return {};
}

void goToPreviousQuestion(TestModel &model)
{
    --model.CurrentQuestion;
}

} // namespace Workflow
