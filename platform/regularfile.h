#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

enum class RegularFileOpening {
    Opened,
    // The system could not open it: missing, no right to read, ...
    CannotOpen,
    // Not a regular file (a folder, a named pipe, a device), or larger than allowed: refused
    // before a byte of it is read.
    Refused,
};

// Opens path for reading into file, unbuffered, if it is a regular file of at most maxSize
// bytes. A named pipe or a device is never waited for. reason: the system's words, or ours for a
// refusal.
RegularFileOpening OpenRegularFile(QFile &file, const QString &path, qint64 maxSize,
                                   QString &reason);

// The whole file, opened as above; nullopt with the reason when it is refused or a read fails.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxSize, QString &reason);
