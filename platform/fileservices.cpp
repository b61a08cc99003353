/*
 * Each method is one stateless call to QDir, QFileInfo or QFile, and a failure comes back as false
 * or an empty optional, without its reason.
 */
#include "platform/fileservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString QtFileServices::currentDir() const
{
    return QDir::currentPath();
}

bool QtFileServices::setCurrentDir(const QString &path)
{
    // The working directory belongs to the whole process, so relative paths given to the other
    // methods resolve differently afterwards.
    return QDir::setCurrent(path);
}

bool QtFileServices::folderExists(const QString &path) const
{
    return QFileInfo(path).isDir();
}

bool QtFileServices::fileExists(const QString &path) const
{
    return QFileInfo(path).isFile();
}

std::optional<qint64> QtFileServices::fileSize(const QString &path) const
{
    const QFileInfo info(path);
    // A folder or a missing path gives nullopt, so a size of 0 means an existing empty file.
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

bool QtFileServices::makeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool QtFileServices::removeEmptyFolder(const QString &path)
{
    return QDir().rmdir(path);
}

bool QtFileServices::createEmptyFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool QtFileServices::deleteFile(const QString &path)
{
    return QFile::remove(path);
}
