#pragma once

#include "model/criteria.h"

#include <QString>

class FileServices;
class FileWriting;
struct TestModel;

namespace Workflow {

// What the save command came to.
struct SaveOutcome
{
    enum class Result {
        // An opened test being viewed has nothing to save: the command closes the editor.
        Closes,
        // The grading texts break a rule, or a value would read back as a key of the file;
        // message says which.
        Refused,
        // The test file could not be written; message is the system's reason.
        Failed,
        // The test is in its file; message is the closing message.
        Saved,
    };

    Result result = Result::Saved;
    QString message;
    // Said before the closing message: the test folder had gone and was made again.
    QString folderNotice;

    bool operator==(const SaveOutcome &) const = default;
};

// Checks the grading texts as typed, takes them into the test and writes the whole test to its
// file. Only a completed write makes the test saved. A test folder that has gone is made again
// when the folder it was made in is still there; anything else in its place refuses the save,
// and the test stays in the editor to be saved once the folder is back.
SaveOutcome saveTest(FileServices &folders, TestModel &model, const Criteria &criteria);
// As above, through these system calls.
SaveOutcome saveTest(FileServices &folders, TestModel &model, const Criteria &criteria,
                     FileWriting &files);

// A grading text changed after a save is not in the file: the test is unsaved again.
void criteriaEdited(TestModel &model);

} // namespace Workflow
