/*
 * Finds questions that are not filled in properly, words the offer to drop one, and removes it
 * from the model. Question numbers start at 1 and index Questions directly, so slot 0 holds no
 * question and the vector has QuestionCount + 1 entries.
 */
#include "workflow/finishing.h"

#include "model/testmodel.h"

using namespace Qt::StringLiterals;

namespace Workflow {

bool isBadlyFilled(const Vopros &question)
{
    bool anyOption = false;
    bool anyMark = false;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        anyOption = anyOption || !question.answer(place).empty();
        anyMark = anyMark || question.correct(place) != 0;
    }
    return question.QuestionText.empty() || !anyOption || !anyMark;
}

std::optional<std::uint16_t> firstBadlyFilledQuestion(const TestModel &model)
{
    for (int number = 1; number <= model.QuestionCount; ++number) {
        if (isBadlyFilled(model.Questions.at(std::size_t(number))))
            return std::uint16_t(number);
    }
    return std::nullopt;
}

QString exclusionQuestion(std::uint16_t number)
{
    return u"Вопрос №"_s + QString::number(number) + u" заполнен неверно"_s + u"\r"_s +
           u"Исключить его из теста?"_s;
}

// The number must lie between 1 and QuestionCount; it is not checked here.
void removeQuestion(TestModel &model, std::uint16_t number)
{
    // Moves the later questions down, their strings included, without copying them.
    model.Questions.erase(model.Questions.begin() + number);
    --model.QuestionCount;
    model.Questions.resize(std::size_t(model.QuestionCount) + 1);
    // With LoadedCount at 3, removing question 2 lowers it to 2, while removing question 5 leaves
    // it alone.
    if (number <= model.LoadedCount)
        --model.LoadedCount;
    model.TestSaved = 0;
}

} // namespace Workflow
