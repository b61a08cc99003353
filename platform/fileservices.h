#pragma once

#include <QString>

#include <optional>

// The file-system operations of the test folder, behind one seam so that tests can make any of
// them fail, also when they run as root.
class FileServices
{
public:
    virtual ~FileServices() = default;

    virtual QString currentDir() const = 0;
    virtual bool setCurrentDir(const QString &path) = 0;
    virtual bool folderExists(const QString &path) const = 0;
    // A plain file; a folder of that path does not count.
    virtual bool fileExists(const QString &path) const = 0;
    virtual std::optional<qint64> fileSize(const QString &path) const = 0;
    // Makes one folder whose parent exists.
    virtual bool makeFolder(const QString &path) = 0;
    virtual bool removeEmptyFolder(const QString &path) = 0;
    // Creates the file, or empties it when it exists.
    virtual bool createEmptyFile(const QString &path) = 0;
    virtual bool deleteFile(const QString &path) = 0;
};

class QtFileServices final : public FileServices
{
public:
    QString currentDir() const override;
    bool setCurrentDir(const QString &path) override;
    bool folderExists(const QString &path) const override;
    bool fileExists(const QString &path) const override;
    std::optional<qint64> fileSize(const QString &path) const override;
    bool makeFolder(const QString &path) override;
    bool removeEmptyFolder(const QString &path) override;
    bool createEmptyFile(const QString &path) override;
    bool deleteFile(const QString &path) override;
};
