/*
 * Opens files for reading only once the open descriptor itself has proved to be a regular file of
 * allowed size. openRegularDescriptor does the open and the checks, openRegularFile hands its
 * descriptor over to a QFile, and readRegularFile reads that QFile in pieces. The reads are
 * counted against the limit again, since the size stated at opening need not match what they
 * bring.
 */
#include "platform/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// A piece that /proc files take as they are read: they refuse reads not aligned to 8 bytes.
constexpr qint64 pieceSize = 1024 * 1024;

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

RegularFileOpening openRegularDescriptor(const QString &path, qint64 maxSize, int &opened,
                                         QString &reason)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle == -1) {
        reason = reasonOf(errno);
        return RegularFileOpening::CannotOpen;
    }
    struct stat info;
    RegularFileOpening opening = RegularFileOpening::Refused;
    if (::fstat(handle, &info) != 0) {
        reason = reasonOf(errno);
        opening = RegularFileOpening::CannotOpen;
    } else if (S_ISDIR(info.st_mode)) {
        // fstat succeeded here, so errno explains nothing; EISDIR supplies the system's words for
        // a folder.
        reason = reasonOf(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        reason = u"not a regular file"_s;
    } else if (info.st_size > maxSize) {
        reason = largerThanReason(maxSize);
    } else {
        // O_NONBLOCK served only the open. It is cleared and the other flags are kept, so that
        // later reads wait for their data.
        const int flags = ::fcntl(handle, F_GETFL);
        if (flags != -1 && ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != -1) {
            opened = handle;
            return RegularFileOpening::Opened;
        }
        // errno is read before the close below, which could change it.
        reason = reasonOf(errno);
        opening = RegularFileOpening::CannotOpen;
    }
    ::close(handle);
    return opening;
}

bool isRegularFile(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString notRegularFileReason()
{
    return u"это не обычный файл"_s;
}

RegularFileOpening openRegularFile(QFile &file, const QString &path, qint64 maxSize,
                                   QString &reason)
{
    int handle = -1;
    const RegularFileOpening opening = openRegularDescriptor(path, maxSize, handle, reason);
    if (opening != RegularFileOpening::Opened)
        return opening;
    if (file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                  QFileDevice::AutoCloseHandle))
        return RegularFileOpening::Opened;
    reason = file.errorString();
    ::close(handle);
    return RegularFileOpening::CannotOpen;
}

QString largerThanReason(qint64 maxSize)
{
    // Whole mebibytes, rounded down: 10485760 gives 10, 1572864 gives 1.
    return u"larger than %1 MiB"_s.arg(maxSize / (1024 * 1024));
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxSize, QString &reason)
{
    QFile file;
    if (openRegularFile(file, path, maxSize, reason) != RegularFileOpening::Opened)
        return std::nullopt;
    QByteArray bytes;
    // Only a head start: a /proc file states size 0, and the array then grows with the pieces.
    bytes.reserve(file.size());
    ReadingLimit limit(maxSize);
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), pieceSize);
        if (got < 0) {
            reason = file.errorString();
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        // With a limit of 2 MiB, two full pieces leave 0 and pass; one byte more goes below 0, and
        // everything read so far is dropped.
        if (!limit.count(got)) {
            reason = largerThanReason(maxSize);
            return std::nullopt;
        }
        bytes.append(piece.constData(), got);
    }
}
