#pragma once

#include "workflow/discardquestion.h"

struct TestModel;

namespace Workflow {

struct ClosingDecision
{
    DiscardQuestion question;
    // Consent removes what the naming step made for a test that was never saved.
    bool cleansUp = false;

    bool operator==(const ClosingDecision &) const = default;
};

// What closing the window asks, and whether a Yes cleans up behind the unsaved test. Typing that
// the boxes hold and the test does not yet is unsaved work, also after a save.
ClosingDecision decideClosing(const TestModel &model, bool unstoredTyping = false);

} // namespace Workflow
