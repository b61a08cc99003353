#pragma once

#include "workflow/questionform.h"

#include <QString>

struct TestModel;

namespace Workflow {

// The first rule the boxes break, with its message, or valid.
struct QuestionCheck
{
    bool valid = true;
    QString message;
    // The focus goes into the question box, the one that is to blame.
    bool focusQuestionText = false;

    bool operator==(const QuestionCheck &) const = default;
};

// The four rules of a question, in their order: a text, two options, a mark, and every mark
// next to an option. A box counts as empty only when it holds no character at all.
QuestionCheck ValidateQuestion(const QuestionForm &form);

// The boxes hold something other than the question they show: typing that would be lost.
bool holdsUnstoredTyping(const QuestionForm &form, const Vopros &question);

// The boxes into the current question: a marked, filled option is stored with a trailing "#".
// The sound and the picture are left alone. A question that this changes makes a saved test
// unsaved again.
void StoreQuestion(const QuestionForm &form, TestModel &model);

} // namespace Workflow
