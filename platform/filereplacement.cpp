#include "platform/filereplacement.h"

#include "platform/filewriting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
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

constexpr char suffixLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int suffixLength = 6;

// A name beside the target that no other file has: the target's name and a random suffix.
QString temporaryName(const QString &target)
{
    QString name = target + u'.';
    for (int i = 0; i < suffixLength; ++i)
        name += QLatin1Char(
            suffixLetters[QRandomGenerator::global()->bounded(int(sizeof suffixLetters) - 1)]);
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

namespace {

bool isTemporaryNameOf(const QString &name, const QString &target)
{
    if (name.size() != target.size() + 1 + suffixLength || !name.startsWith(target) ||
        name[target.size()] != u'.')
        return false;
    const QStringView suffix = QStringView(name).right(suffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return c.unicode() != 0 && c.unicode() < 128 && std::strchr(suffixLetters, c.toLatin1());
    });
}

} // namespace

int RemoveStaleReplacements(const QString &path)
{
    QString reason;
    const std::optional<Target> target = targetOf(path, reason);
    if (!target)
        return 0;
    const QFileInfo file(target->path);
    const QDir folder = file.dir();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    for (const QString &name :
         folder.entryList({file.fileName() + u".*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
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
