#include "platform/filereplacement.h"

#include "platform/temporaryfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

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

FileResult ReplaceFile(const QString &path, QByteArrayView bytes, FileWriting &files)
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
