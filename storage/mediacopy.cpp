#include "storage/mediacopy.h"

#include "platform/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype bufferSize = 64 * 1024;

// Closes its descriptor on every path out of the copy.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now, so that a failing close (a delayed write error) is seen.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

// The temporary copy goes away unless it was renamed into place.
class TemporaryName
{
public:
    explicit TemporaryName(QByteArray path) : m_path(std::move(path)) {}
    ~TemporaryName()
    {
        if (!m_kept)
            ::unlink(m_path.constData());
    }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;

    char *data() { return m_path.data(); }
    void keep() { m_kept = true; }

private:
    QByteArray m_path;
    bool m_kept = false;
};

bool fail(QString *reason, const QString &what, const QString &why)
{
    if (reason)
        *reason = u"%1: %2"_s.arg(what, why);
    return false;
}

bool fail(QString *reason, const QString &what, int error)
{
    return fail(reason, what, QString::fromLocal8Bit(std::strerror(error)));
}

bool writeAll(int fd, const char *bytes, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

// As many bytes as the source held when it was opened; a source that shrinks meanwhile fails.
bool copyBytes(int from, int to, off_t size, int *error)
{
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    while (size > 0) {
        const ssize_t read = ::read(from, buffer.data(), std::min<off_t>(size, bufferSize));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            *error = read < 0 ? errno : EIO;
            return false;
        }
        if (!writeAll(to, buffer.constData(), read)) {
            *error = errno;
            return false;
        }
        size -= read;
    }
    return true;
}

// The DOS format keeps local time from 1980 to 2107 in steps of two seconds; a time it cannot
// hold is left to the system, as the format's conversion would fail.
void setDosModificationTime(int fd, const struct stat &source)
{
    QDateTime local = QDateTime::fromSecsSinceEpoch(source.st_mtime).toLocalTime();
    if (local.date().year() < 1980 || local.date().year() > 2107)
        return;
    const QTime time = local.time();
    local.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(local.toSecsSinceEpoch());
    times[1].tv_nsec = 0;
    ::futimens(fd, times);
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool CopyMediaFile(const QString &source, const QString &destination, QString *reason)
{
    const QByteArray destinationPath = QFile::encodeName(destination);

    // A named pipe or a device is refused without waiting for it.
    RegularDescriptor opened;
    QString refusal;
    switch (OpenRegularDescriptor(source, std::numeric_limits<qint64>::max(), opened, refusal)) {
    case RegularFileOpening::Opened:
        break;
    case RegularFileOpening::CannotOpen:
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), refusal);
    case RegularFileOpening::Refused:
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), NotRegularFileReason());
    }
    Descriptor from(opened.handle);
    struct stat sourceInfo;
    if (::fstat(from.get(), &sourceInfo) != 0)
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), errno);

    // Writing the destination would destroy the source if both are one file.
    struct stat destinationInfo;
    if (::stat(destinationPath.constData(), &destinationInfo) == 0 &&
        destinationInfo.st_dev == sourceInfo.st_dev && destinationInfo.st_ino == sourceInfo.st_ino)
        return fail(reason, u"\"%1\" и \"%2\" — один и тот же файл"_s.arg(source, destination),
                    EEXIST);

    const QFileInfo target(destination);
    TemporaryName temporary(
        QFile::encodeName(target.dir().filePath(u".%1.XXXXXX"_s.arg(target.fileName()))));
    Descriptor to(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!to.isOpen())
        return fail(reason, u"Не удалось создать \"%1\""_s.arg(destination), errno);
    int error = 0;
    if (::fchmod(to.get(), newFileMode()) != 0 ||
        !copyBytes(from.get(), to.get(), sourceInfo.st_size, &error)) {
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination),
                    error ? error : errno);
    }
    setDosModificationTime(to.get(), sourceInfo);
    if (::fsync(to.get()) != 0 || !to.close())
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination), errno);
    if (::rename(temporary.data(), destinationPath.constData()) != 0)
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination), errno);
    temporary.keep();
    return true;
}

bool HaveSameContent(const QString &first, const QString &second)
{
    QFile a;
    QFile b;
    QString reason;
    const qint64 anySize = std::numeric_limits<qint64>::max();
    if (OpenRegularFile(a, first, anySize, reason) != RegularFileOpening::Opened ||
        OpenRegularFile(b, second, anySize, reason) != RegularFileOpening::Opened ||
        a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(bufferSize);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return b.atEnd();
}
