#include "platform/temporaryfile.h"

#include "platform/filewriting.h"

#include <QRandomGenerator>

#include <cerrno>

namespace {

// A name beside the target that no other file has: the target's name and a random suffix.
QString temporaryName(const QString &target)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

} // namespace

TemporaryFile::~TemporaryFile()
{
    if (m_handle != -1)
        m_files.close(m_handle);
    if (!m_path.isEmpty())
        m_files.remove(m_path);
}

int TemporaryFile::create(const QString &target, std::optional<unsigned> permissions)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString path = temporaryName(target);
        error = m_files.createNew(path, permissions.value_or(0666), m_handle);
        if (error == 0)
            m_path = path;
    }
    // The permissions asked for, which the umask may have narrowed; a file system without them
    // keeps what it gives.
    if (error == 0 && permissions)
        m_files.setPermissions(m_handle, *permissions);
    return error;
}

int TemporaryFile::write(QByteArrayView bytes)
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

int TemporaryFile::syncAndClose()
{
    if (const int error = m_files.syncData(m_handle))
        return error;
    const int error = m_files.close(m_handle);
    m_handle = -1;
    return error;
}

int TemporaryFile::replace(const QString &target)
{
    const int error = m_files.rename(m_path, target);
    if (error == 0)
        m_path.clear();
    return error;
}
