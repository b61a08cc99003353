/*
 * Resets the questions in place, stopping early where Questions is shorter than QuestionCount
 * says.
 */
#include "model/testmodel.h"

void ClearQuestions(TestModel &model)
{
    for (std::size_t i = 1; i <= model.QuestionCount && i < model.Questions.size(); ++i)
        model.Questions[i] = Vopros{};
}
