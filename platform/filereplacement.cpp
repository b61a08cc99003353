#include "platform/filereplacement.h"

#include "platform/temporaryfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileResult failure(int error)
{
    return {false, reasonOf(error)};
}

// The file that a save through path replaces, and the permissions of the one it replaces.
struct Target
{
    QString path;
    std::optional<unsigned> permissions;
};

// As many links as the system follows before it gives ELOOP.
constexpr int maxLinks = 40;

std::optional<Target> targetOf(const QString &path, QString &reason)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            reason = reasonOf(EISDIR);
            return std::nullopt;
        }
        if (!S_ISREG(info.st_mode)) {
            reason = u"not a regular file"_s;
            return std::nullopt;
        }
        const QFileInfo file(path);
        return Target{file.isSymLink() ? file.canonicalFilePath() : path,
                      static_cast<unsigned>(info.st_mode & 07777)};
    }
    if (errno != ENOENT) {
        reason = reasonOf(errno);
        return std::nullopt;
    }
    // A new file, or a link to a file that does not exist yet, which the save creates.
    QFileInfo file(path);
    for (int links = 0; file.isSymLink(); ++links) {
        if (links == maxLinks) {
            reason = reasonOf(ELOOP);
            return std::nullopt;
        }
        file.setFile(file.symLinkTarget());
    }
    return Target{file.filePath(), std::nullopt};
}

} // namespace

FileResult replaceFile(const QString &path, QByteArrayView bytes, FileWriting &files)
{
    if (path.isEmpty())
        return failure(ENOENT);
    QString reason;
    const std::optional<Target> target = targetOf(path, reason);
    if (!target)
        return {false, reason};

    TemporaryFile file(files);
    if (const int error = file.create(target->path, target->permissions))
        return failure(error);
    if (const int error = file.write(bytes))
        return failure(error);
    if (const int error = file.syncAndClose())
        return failure(error);
    if (const int error = file.replace(target->path))
        return failure(error);
    return {};
}

int removeStaleReplacements(const QString &path)
{
    QString reason;
    const std::optional<Target> target = targetOf(path, reason);
    if (!target)
        return 0;
    const QFileInfo file(target->path);
    const QDir folder = file.dir();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    // No name filter: a test's name may hold the filter's own wildcards.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isTemporaryNameOf(name, file.fileName()))
            continue;
        const QByteArray entry = QFile::encodeName(folder.filePath(name));
        struct stat info;
        // A link of that name is no file of ours; neither is anything touched lately.
        if (::lstat(entry.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - qint64(info.st_mtime) <= StaleReplacementSeconds)
            continue;
        if (::unlink(entry.constData()) == 0)
            ++removed;
    }
    return removed;
}
