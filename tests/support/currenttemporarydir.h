#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A new temporary folder, the current directory while it lives; the one before is current again
// before the folder is removed.
class CurrentTemporaryDir final
{
public:
    CurrentTemporaryDir() = default;
    ~CurrentTemporaryDir() { QDir::setCurrent(m_previous); }
    Q_DISABLE_COPY_MOVE(CurrentTemporaryDir)

    // Whether the folder was made and became the current directory.
    bool isValid() const { return m_entered; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The folder outlives this object, for the one who removes it later.
    void keep() { m_dir.setAutoRemove(false); }

private:
    QString m_previous = QDir::currentPath();
    QTemporaryDir m_dir;
    bool m_entered = m_dir.isValid() && QDir::setCurrent(m_dir.path());
};
