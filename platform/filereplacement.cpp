#include "platform/filereplacement.h"

#include "platform/filewriting.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// A name beside the target that no other file has: the target's name and a random suffix.
QString temporaryName(const QString &target)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

// The new content in its temporary file; removed again unless it took the target's name.
class TemporaryFile final
{
public:
    explicit TemporaryFile(FileWriting &files) : m_files(files) {}
    ~TemporaryFile()
    {
        if (m_handle != -1)
            m_files.close(m_handle);
        if (!m_path.isEmpty())
            m_files.remove(m_path);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int create(const Target &target)
    {
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const QString path = temporaryName(target.path);
            error = m_files.createNew(path, target.permissions.value_or(0666), m_handle);
            if (error == 0)
                m_path = path;
        }
        // The replaced file's own permissions, which the umask may have narrowed; a file system
        // without them keeps what it gives.
        if (error == 0 && target.permissions)
            m_files.setPermissions(m_handle, *target.permissions);
        return error;
    }

    int write(QByteArrayView bytes)
    {
        const char *data = bytes.data();
        auto left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            std::size_t written = 0;
            if (const int error = m_files.write(m_handle, data, left, written))
                return error;
            // A write that takes nothing and names no reason would repeat for ever.
            if (written == 0)
                return EIO;
            data += written;
            left -= written;
        }
        return 0;
    }

    int syncAndClose()
    {
        if (const int error = m_files.syncData(m_handle))
            return error;
        const int error = m_files.close(m_handle);
        m_handle = -1;
        return error;
    }

    int replace(const QString &target)
    {
        const int error = m_files.rename(m_path, target);
        if (error == 0)
            m_path.clear();
        return error;
    }

private:
    FileWriting &m_files;
    QString m_path;
    int m_handle = -1;
};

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
    if (const int error = file.create(*target))
        return failure(error);
    if (const int error = file.write(bytes))
        return failure(error);
    if (const int error = file.syncAndClose())
        return failure(error);
    if (const int error = file.replace(target->path))
        return failure(error);
    return {};
}
