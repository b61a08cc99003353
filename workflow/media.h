#pragma once

#include "storage/mediafolder.h"

#include <QString>

class FileServices;
class FileWriting;
struct TestModel;

namespace Workflow {

// What the sound or picture button of the question screen does when it is clicked next.
enum class MediaAction {
    Add,
    Remove,
};

// The button's caption, which says that action to the user.
QString mediaActionCaption(MediaAction action);

// The attach commands' check of the chosen file, before anything opens it: the message that
// refuses a named pipe, a device or a folder (a link to one included), or empty.
QString chosenMediaRefusal(const QString &chosenPath);

// The attach commands' next step: the name under which the chosen file goes into the test
// folder for the current question, and the path of its copy there.
MediaAttachment planMedia(const TestModel &model, MediaKind kind, const QString &chosenPath);

// The current question names the planned copy from now on: a change that the saved test file
// has not seen. Only a copy that is there is named, so that the test never names a file its
// folder lacks.
void attachMedia(TestModel &model, MediaKind kind, const MediaAttachment &plan);

struct MediaCopyOutcome
{
    bool copied = true;
    // Why the copy failed, to be said when it happens.
    QString message;

    bool operator==(const MediaCopyOutcome &) const = default;
};

// Copies the chosen file to where the plan puts it, through these system calls.
MediaCopyOutcome copyMedia(const QString &chosenPath, const MediaAttachment &plan,
                           FileWriting &files);

struct MediaRemoval
{
    // False when no file went: another use still names it, it is the test file, or it was gone.
    bool deleted = false;

    bool operator==(const MediaRemoval &) const = default;
};

// The remove commands: the copy goes from the test folder unless something else needs it, and
// the current question no longer names it, which the saved test file has not seen.
MediaRemoval removeMedia(FileServices &files, TestModel &model, MediaKind kind);

} // namespace Workflow
