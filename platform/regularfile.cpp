#include "platform/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

RegularFileOpening OpenRegularFile(QFile &file, const QString &path, qint64 maxSize,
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
        reason = reasonOf(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        reason = u"not a regular file"_s;
    } else if (info.st_size > maxSize) {
        reason = u"larger than %1 MiB"_s.arg(maxSize / (1024 * 1024));
    } else {
        const int flags = ::fcntl(handle, F_GETFL);
        if (flags != -1 && ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != -1 &&
            file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle))
            return RegularFileOpening::Opened;
        reason = file.errorString();
        opening = RegularFileOpening::CannotOpen;
    }
    ::close(handle);
    return opening;
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxSize, QString &reason)
{
    QFile file;
    if (OpenRegularFile(file, path, maxSize, reason) != RegularFileOpening::Opened)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}
