#include "platform/temporaryfile.h"

#include "platform/filewriting.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr char suffixLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int suffixLength = 6;

// Marks the suffixes of this version's temporaries, so that no name a teacher gives a copy
// ("Тест.kvz.backup") can pass for one.
constexpr char16_t suffixMark = u'~';

bool isSuffixLetter(QChar c)
{
    return c.unicode() != 0 && c.unicode() < 128 && std::strchr(suffixLetters, c.toLatin1());
}

// A name beside the target that no other file has: the target's name and a marked random suffix.
QString temporaryName(const QString &target)
{
    QString name = target + u'.' + QChar(suffixMark);
    for (int i = 0; i < suffixLength; ++i)
        name += QLatin1Char(
            suffixLetters[QRandomGenerator::global()->bounded(int(sizeof suffixLetters) - 1)]);
    return name;
}

} // namespace

bool isTemporaryNameOf(QStringView name, QStringView targetName)
{
    if (!name.startsWith(targetName) || name.size() <= targetName.size() ||
        name[targetName.size()] != u'.')
        return false;
    QStringView suffix = name.mid(targetName.size() + 1);
    const bool marked = suffix.startsWith(QChar(suffixMark));
    if (marked)
        suffix = suffix.mid(1);
    if (suffix.size() != suffixLength || !std::all_of(suffix.begin(), suffix.end(), isSuffixLetter))
        return false;
    // Earlier versions left unmarked suffixes; only a mix of letters and digits, which a word
    // such as "backup" is not, is taken for one of theirs.
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    return marked || (std::any_of(suffix.begin(), suffix.end(), isDigit) &&
                      !std::all_of(suffix.begin(), suffix.end(), isDigit));
}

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
