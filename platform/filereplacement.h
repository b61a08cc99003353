#pragma once

#include <QByteArrayView>
#include <QString>

class FileWriting;

struct FileResult
{
    bool ok = true;
    // The system's reason for a failure, for the user.
    QString error;
};

// Replaces the file at path with bytes, so that it holds either its old content or all of the
// new: they go into a new file beside it, which takes its name only once they are on the disk.
// Every step's result counts; on failure the old file is as it was and the new one is gone.
// A symbolic link is followed, and its target replaced; anything but a regular file, a new path
// or a link to one of these is refused untouched.
FileResult ReplaceFile(const QString &path, QByteArrayView bytes, FileWriting &files);
