/*
 * Describes the questions for a list and carries out its commands: move, remove, copy and go to.
 * Each change to the order has to keep three things in step: the Questions vector, whose element 0
 * is no question, the counters, and the number of the question on screen. A command refuses
 * numbers outside the test before it touches the model, except goToQuestion, which takes its
 * number unchecked.
 */
#include "workflow/questionlist.h"

#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "workflow/finishing.h"
#include "workflow/navigation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Workflow {

ListedQuestion listedQuestionOf(const Vopros &question)
{
    ListedQuestion listed;
    const std::string_view text = question.QuestionText;
    // A text without a line end gives npos, and substr then takes the whole of it.
    listed.firstLine = Cp1251::toUnicode(text.substr(0, text.find_first_of("\r\n")));
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        listed.options += question.answer(place).empty() ? 0 : 1;
        listed.marks += question.correct(place) != 0 ? 1 : 0;
    }
    listed.picture = !question.PictureFile.empty();
    listed.sound = !question.SoundFile.empty();
    listed.badlyFilled = isBadlyFilled(question);
    return listed;
}

ListChange moveQuestion(TestModel &model, std::uint16_t from, std::uint16_t to)
{
    if (from == to || from < 1 || to < 1 || from > model.QuestionCount || to > model.QuestionCount)
        return {false, {}, from, false};
    // One move per question between the two places, as a removal makes; a rotation would swap
    // them, at three moves each.
    const auto at = [&](std::uint16_t number) { return model.Questions.begin() + number; };
    // Moving 1 to 3 in A B C D lifts A out, shifts B and C to places 1 and 2, and puts A into 3.
    // The opposite direction shifts from the far end, since the ranges overlap and a forward pass
    // would overwrite questions not yet moved.
    Vopros moving = std::move(*at(from));
    if (from < to)
        std::move(at(from) + 1, at(to) + 1, at(from));
    else
        std::move_backward(at(to), at(from), at(from) + 1);
    *at(to) = std::move(moving);

    // Follows the question on screen: after a move from 1 to 3, the one shown as 3 is now 2, the
    // moved one is 3, and number 4 is unaffected.
    std::uint16_t &current = model.CurrentQuestion;
    if (current == from)
        current = to;
    else if (from < to && current > from && current <= to)
        --current;
    else if (to < from && current >= to && current < from)
        ++current;
    model.TestSaved = 0;
    return {true, {}, to, false};
}

QString removalQuestion(std::uint16_t number)
{
    return u"Удалить вопрос №%1?"_s.arg(number);
}

ListChange removeListedQuestion(TestModel &model, std::uint16_t number)
{
    if (model.QuestionCount <= 1 || number < 1 || number > model.QuestionCount)
        return {false, {}, number, false};
    removeQuestion(model, number);
    const std::uint16_t count = model.QuestionCount;
    std::uint16_t &current = model.CurrentQuestion;
    // Settled before the number shifts. With 2 removed and 3 on screen, current becomes 2 below,
    // and a later comparison would wrongly say that the shown question went.
    const bool removedShown = current == number;
    if (current > number)
        --current;
    // Matters when the last question was on screen: removing 4 of 4 leaves a count of 3, and
    // current drops from 4 to 3.
    current = std::min(current, count);
    return {true, {}, std::min(number, count), removedShown};
}

ListChange copyQuestion(TestModel &model, std::uint16_t number)
{
    if (number < 1 || number > model.QuestionCount)
        return {false, {}, number, false};
    if (model.QuestionCount >= MaxQuestionCount)
        return {false, fullTestMessage(), number, false};
    // A copy of its own on the heap, so that inserting cannot read a moved-from element.
    Vopros copy = model.Questions.at(number);
    // Brings the vector to one element per question plus element 0, so that the insertion leaves
    // its size matching the new count.
    model.Questions.resize(std::size_t(model.QuestionCount) + 1);
    model.Questions.insert(model.Questions.begin() + number + 1, std::move(copy));
    ++model.QuestionCount;
    // navigationOf ends viewing at LoadedCount, so a copy of a loaded question has to count as
    // loaded, or the last one would fall out of reach.
    if (number <= model.LoadedCount)
        ++model.LoadedCount;
    if (model.CurrentQuestion > number)
        ++model.CurrentQuestion;
    model.TestSaved = 0;
    // Cannot overflow: the count was below MaxQuestionCount and number is at most the count.
    return {true, {}, std::uint16_t(number + 1), false};
}

void goToQuestion(TestModel &model, std::uint16_t number)
{
    model.CurrentQuestion = number;
}

} // namespace Workflow
