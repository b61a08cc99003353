#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class FileWriting;

// New content for a file, in a file of its own beside it, every system call through one
// FileWriting; removed again unless it took the file's name. Each step returns 0 or the system's
// error number.
class TemporaryFile final
{
public:
    explicit TemporaryFile(FileWriting &files) : m_files(files) {}
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // A new file beside target under a name no other file has, with exactly these permissions,
    // or a new file's (less the umask) when none are given.
    int create(const QString &target, std::optional<unsigned> permissions);
    int write(QByteArrayView bytes);
    // The system's descriptor of the open file.
    int handle() const { return m_handle; }
    // On the disk, then closed, so that a delayed write error is seen.
    int syncAndClose();
    // Takes target's name, replacing a file of that name in one step.
    int replace(const QString &target);

private:
    FileWriting &m_files;
    QString m_path;
    int m_handle = -1;
};

// Whether name is one that TemporaryFile gives a new file beside a file named targetName.
bool isTemporaryNameOf(QStringView name, QStringView targetName);
