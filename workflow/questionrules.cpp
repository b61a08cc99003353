/*
 * Checks what the question boxes hold, compares it with the stored question, and writes it into
 * the record. ValidateQuestion looks at the form alone and reports the first broken rule.
 * holdsUnstoredTyping and StoreQuestion share one comparison, sameAsShown, so a form reported as
 * holding no new typing does not make a saved test unsaved either. StoreQuestion does not
 * validate, so a caller that wants the rules kept must check first.
 */
#include "workflow/questionrules.h"

#include "model/testmodel.h"
#include "storage/testfileformat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Workflow {

namespace {

int filledOptions(const QuestionForm &form)
{
    return int(
        std::ranges::count_if(form.Answers, [](const std::string &a) { return !a.empty(); }));
}

bool anyMark(const QuestionForm &form)
{
    return std::ranges::find(form.Marks, true) != form.Marks.end();
}

bool markNextToEmptyOption(const QuestionForm &form)
{
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        if (form.marked(place) && form.answer(place).empty())
            return true;
    }
    return false;
}

std::string storedOption(const QuestionForm &form, int place)
{
    const std::string &option = form.answer(place);
    // An empty option stays empty even when ticked, so no lone "#" is stored as if it were an
    // answer.
    return !option.empty() && form.marked(place) ? option + TestFileFormat::Mark : option;
}

// What the boxes showed of the question: the record without its marks' trailing "#".
bool sameAsShown(const Vopros &question, const QuestionForm &form)
{
    // Compared as the box shows them: a text read with bare CR or LF line ends is the same text.
    if (questionTextToScreen(question.QuestionText) != questionTextToScreen(form.QuestionText))
        return false;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        const bool marked = question.correct(place) == 1;
        // The record is brought to its shown form first: a marked "4#" equals a ticked box holding
        // "4". Comparing the raw text would report a change on a question nobody touched.
        if (TestFileFormat::shownOption(question.answer(place), marked) != form.answer(place) ||
            marked != form.marked(place))
            return false;
    }
    return true;
}

} // namespace

QuestionCheck ValidateQuestion(const QuestionForm &form)
{
    if (form.QuestionText.empty())
        return {false, u"Введите текст вопроса"_s, true};
    if (filledOptions(form) < 2)
        return {false, u"Должны быть заполнены хотя бы два варианта ответа"_s, false};
    if (!anyMark(form))
        return {false, u"Должен быть отмечен правильный ответ"_s, false};
    // At least one tick exists by now, so this catches a tick beside an empty box even when
    // another tick is well placed.
    if (markNextToEmptyOption(form))
        return {false, u"Неверно отмечен правильный ответ"_s, false};
    return {};
}

bool holdsUnstoredTyping(const QuestionForm &form, const Vopros &question)
{
    return !sameAsShown(question, form);
}

void StoreQuestion(const QuestionForm &form, TestModel &model)
{
    Vopros &question = model.current();
    // Compared before the record is overwritten, since afterwards no difference would be left to
    // find. An unchanged question leaves TestSaved as it was.
    if (!sameAsShown(question, form))
        model.TestSaved = 0;
    question.QuestionText = form.QuestionText;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        // A ticked "4" is stored as "4#" with correct set to 1, the pair that sameAsShown and
        // shownForm read back.
        question.answer(place) = storedOption(form, place);
        question.correct(place) = form.marked(place) ? 1 : 0;
    }
}

} // namespace Workflow
