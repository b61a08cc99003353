/*
 * Hands file operations to a real service it owns, while a test can switch off the four that make
 * or remove something. Queries and the change of the current directory go straight through.
 */
#pragma once

#include "platform/fileservices.h"

#include <QSet>

// The real file services, except for the operations a test makes fail.
class FaultyFileServices final : public FileServices
{
public:
    enum class Operation { MakeFolder, CreateEmptyFile, DeleteFile, RemoveEmptyFolder };

    // Holds for every later call of that operation, as nothing here takes one out again; naming
    // one twice changes nothing.
    void failOn(Operation operation) { m_failing.insert(operation); }

    QString currentDir() const override { return m_real.currentDir(); }
    bool setCurrentDir(const QString &path) override { return m_real.setCurrentDir(path); }
    bool folderExists(const QString &path) const override { return m_real.folderExists(path); }
    bool fileExists(const QString &path) const override { return m_real.fileExists(path); }
    std::optional<qint64> fileSize(const QString &path) const override
    {
        return m_real.fileSize(path);
    }
    bool makeFolder(const QString &path) override;
    bool removeEmptyFolder(const QString &path) override;
    bool createEmptyFile(const QString &path) override;
    bool deleteFile(const QString &path) override;

private:
    QtFileServices m_real;
    QSet<Operation> m_failing;
};
