#include "storage/mediacopy.h"

#include "platform/filewriting.h"
#include "platform/regularfile.h"
#include "platform/temporaryfile.h"

#include <QDateTime>
#include <QFile>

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

private:
    int m_fd = -1;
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

// As many bytes as the source held when it was opened; a source that shrinks meanwhile fails.
int copyBytes(int from, TemporaryFile &to, off_t size)
{
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    while (size > 0) {
        const ssize_t read = ::read(from, buffer.data(), std::min<off_t>(size, bufferSize));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read < 0 ? errno : EIO;
        if (const int error = to.write(QByteArrayView(buffer.constData(), read)))
            return error;
        size -= read;
    }
    return 0;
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

} // namespace

bool CopyMediaFile(const QString &source, const QString &destination, QString *reason)
{
    PosixFileWriting files;
    return CopyMediaFile(source, destination, files, reason);
}

bool CopyMediaFile(const QString &source, const QString &destination, FileWriting &files,
                   QString *reason)
{
    const QByteArray destinationPath = QFile::encodeName(destination);

    // A named pipe or a device is refused without waiting for it.
    int opened = -1;
    QString refusal;
    switch (openRegularDescriptor(source, std::numeric_limits<qint64>::max(), opened, refusal)) {
    case RegularFileOpening::Opened:
        break;
    case RegularFileOpening::CannotOpen:
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), refusal);
    case RegularFileOpening::Refused:
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), notRegularFileReason());
    }
    Descriptor from(opened);
    struct stat sourceInfo;
    if (::fstat(from.get(), &sourceInfo) != 0)
        return fail(reason, u"Не удалось открыть \"%1\""_s.arg(source), errno);

    // Writing the destination would destroy the source if both are one file.
    struct stat destinationInfo;
    if (::stat(destinationPath.constData(), &destinationInfo) == 0 &&
        destinationInfo.st_dev == sourceInfo.st_dev && destinationInfo.st_ino == sourceInfo.st_ino)
        return fail(reason, u"\"%1\" и \"%2\" — один и тот же файл"_s.arg(source, destination),
                    EEXIST);

    // A new file's permissions, whatever the one it replaces had.
    TemporaryFile copy(files);
    if (const int error = copy.create(destination, std::nullopt))
        return fail(reason, u"Не удалось создать \"%1\""_s.arg(destination), error);
    if (const int error = copyBytes(from.get(), copy, sourceInfo.st_size))
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination), error);
    setDosModificationTime(copy.handle(), sourceInfo);
    // On the disk before it takes the name: a power cut or a pulled stick never leaves an
    // empty copy in the old one's place.
    if (const int error = copy.syncAndClose())
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination), error);
    if (const int error = copy.replace(destination))
        return fail(reason, u"Не удалось записать \"%1\""_s.arg(destination), error);
    return true;
}

bool haveSameContent(const QString &first, const QString &second)
{
    QFile a;
    QFile b;
    QString reason;
    const qint64 anySize = std::numeric_limits<qint64>::max();
    if (openRegularFile(a, first, anySize, reason) != RegularFileOpening::Opened ||
        openRegularFile(b, second, anySize, reason) != RegularFileOpening::Opened ||
        a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(bufferSize);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return b.atEnd();
}
