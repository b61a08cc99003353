#pragma once

#include <QString>

class FileWriting;

// Copies a chosen picture or sound into the test folder. The copy replaces a file of that name
// whole or not at all: it is written under a temporary name beside it and renamed when complete,
// so a copy that fails half-way (a full disk) leaves the old file as it was. It carries the
// source's modification time at the two-second resolution of the DOS date and time format that
// the pupils' computers keep. Copying a file onto itself, also through a symbolic or a second
// hard link, fails and leaves it untouched. On failure reason, when given, says why.
bool CopyMediaFile(const QString &source, const QString &destination, QString *reason = nullptr);
// As above, writing through these system calls.
bool CopyMediaFile(const QString &source, const QString &destination, FileWriting &files,
                   QString *reason = nullptr);

// Whether both files can be read and hold the same bytes.
bool haveSameContent(const QString &first, const QString &second);
