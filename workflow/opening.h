#pragma once

#include "workflow/discardquestion.h"

#include <QString>

struct TestModel;

namespace Workflow {

// What the open command asks first; closing its box lets the command go on, as Yes does.
DiscardQuestion openingQuestion();
// What the new-test command asks first; only Yes lets it go on.
DiscardQuestion newTestQuestion();

// The open command's start: the test in the editor is forgotten, whatever comes next, and view
// mode begins before the file dialog.
void beginOpening(TestModel &model);

struct OpenOutcome
{
    bool opened = true;
    // Why the file will not be shown.
    QString message;

    bool operator==(const OpenOutcome &) const = default;
};

// Reads the chosen file into the model, its folder becoming the test folder. An opened test
// starts on question 1 and counts as unsaved until it is saved again. A file that will not open
// gives the test folder its earlier value back, so that a name confirmed next makes its folder
// where it would have before.
OpenOutcome openTestFile(TestModel &model, const QString &path);

// The new-test command: the test is forgotten and the next one is made under the start folder.
// Leaves view mode; true when it did, so that the window gives its buttons their editing
// captions back.
bool beginNewTest(TestModel &model);

} // namespace Workflow
