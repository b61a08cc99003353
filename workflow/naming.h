#pragma once

#include <QString>

class FileServices;
struct TestModel;

namespace Workflow {

// One step of the naming: taken, or refused with the message to show.
struct NamingOutcome
{
    bool accepted = true;
    QString message;
    // The focus goes back into the name box, for the user to correct the name.
    bool focusName = false;

    bool operator==(const NamingOutcome &) const = default;
};

// The start of every naming step: the test becomes one blank question. Leaves view mode, which
// an open that was cancelled or failed can have left on; true when it did, so that the window
// gives its buttons their editing captions back.
bool beginNaming(TestModel &model);

// The name exactly as typed: only an empty one is refused here.
NamingOutcome checkTestName(const QString &name);

// The test folder and its empty test file, made under the test folder of the moment, which
// becomes the new test's folder and the current directory.
NamingOutcome makeTestFolder(FileServices &files, TestModel &model, const QString &name);

// Which of our own rules the name breaks, said for the teacher; empty when it keeps them all,
// or is empty, which checkTestName says.
QString brokenNameRule(const QString &name);

// A confirmed name: the test starts on its first question and has not been saved.
void completeNaming(TestModel &model, const QString &name);

} // namespace Workflow
