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
FileResult replaceFile(const QString &path, QByteArrayView bytes, FileWriting &files);

// How long a temporary file of replaceFile must have lain untouched before it counts as left by
// a save that was killed half-way: a save running at this moment keeps its own.
inline constexpr qint64 StaleReplacementSeconds = 60;

// Removes the temporary files that replaceFile left beside the file at path when it was killed
// before it finished: regular files of its own naming, the file's name, a point and six small
// letters or digits, untouched for more than StaleReplacementSeconds. Nothing else is ever
// removed. A link at path is followed, as replaceFile follows it. The number removed.
int removeStaleReplacements(const QString &path);
