/*
 * Wraps the POSIX calls for replacing a file, turning a result of -1 into the errno it left and
 * any other result into 0. The handle that createNew gives is what setPermissions, write and
 * syncData work on until close ends it. rename and remove take paths and need no handle.
 */
#include "platform/filewriting.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A call interrupted by a signal did nothing and is made again.
template <typename Call> auto retried(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

} // namespace

int PosixFileWriting::createNew(const QString &path, unsigned permissions, int &handle)
{
    const QByteArray name = QFile::encodeName(path);
    handle = retried([&] {
        // O_EXCL makes an existing path an error instead of opening it, and O_CLOEXEC keeps the
        // descriptor out of programs started with exec.
        return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      static_cast<mode_t>(permissions));
    });
    return handle == -1 ? errno : 0;
}

int PosixFileWriting::setPermissions(int handle, unsigned permissions)
{
    // fchmod ignores the umask, unlike open: under umask 022 a file created with 0666 gets 0644,
    // and this can still make it 0666.
    return retried([&] { return ::fchmod(handle, static_cast<mode_t>(permissions)); }) == -1 ? errno
                                                                                             : 0;
}

int PosixFileWriting::write(int handle, const char *data, std::size_t size, std::size_t &written)
{
    const ssize_t result = retried([&] { return ::write(handle, data, size); });
    // A short write counts as success: 4096 of 10000 bytes gives written 4096 and returns 0, so
    // the caller has to send the rest.
    written = result > 0 ? static_cast<std::size_t>(result) : 0;
    return result == -1 ? errno : 0;
}

int PosixFileWriting::syncData(int handle)
{
    return retried([&] { return ::fdatasync(handle); }) == -1 ? errno : 0;
}

int PosixFileWriting::close(int handle)
{
    // Not retried: on Linux the descriptor is gone even when close reports EINTR.
    return ::close(handle) == -1 ? errno : 0;
}

int PosixFileWriting::rename(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == -1
               ? errno
               : 0;
}

int PosixFileWriting::remove(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == -1 ? errno : 0;
}
