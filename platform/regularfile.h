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

// Opens path for reading if it is a regular file (a link to one included) of at most maxSize
// bytes. A named pipe or a device is never waited for: the open does not block, and the type
// is checked on what was opened. handle: the descriptor of an opened file, blocking, which the
// caller closes. reason: the system's words, or ours for a refusal.
RegularFileOpening openRegularDescriptor(const QString &path, qint64 maxSize, int &handle,
                                         QString &reason);

// Whether path is a regular file, a link to one included. Nothing is opened to tell, so a named
// pipe is never waited for.
bool isRegularFile(const QString &path);

// The editor's words for a named pipe, a device or a folder where a file is wanted.
QString notRegularFileReason();

// Opens path for reading into file, unbuffered, as openRegularDescriptor does.
RegularFileOpening openRegularFile(QFile &file, const QString &path, qint64 maxSize,
                                   QString &reason);

// The bytes a reader allows itself: pieces of a file read one by one, and whether they went
// past maxSize.
class ReadingLimit
{
public:
    explicit ReadingLimit(qint64 maxSize) : m_left(maxSize) {}
    // False once more than maxSize bytes were counted.
    bool count(qint64 read)
    {
        m_left -= read;
        return m_left >= 0;
    }
    bool exceeded() const { return m_left < 0; }

private:
    qint64 m_left;
};

// The reason a reader gives for a file that went past maxSize bytes.
QString largerThanReason(qint64 maxSize);

// The whole file, opened as openRegularFile opens it; nullopt with the reason when it is refused
// or a read fails. Reading stops once more than maxSize bytes came, whatever size the file
// stated, and refuses the file then.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, QString &reason);
