#pragma once

#include "workflow/recoverystate.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FileServices;

namespace Workflow {

// Where the recovery copies lie: one file per test folder, in the user's own state folder and
// never in the test folder, which goes to the pupils as it is.
class RecoveryFolder final
{
public:
    // The folder of the user's state that the editor keeps its copies in.
    static QString standardPath();

    explicit RecoveryFolder(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    // The copy that belongs to a test folder.
    QString copyPath(const QString &testDir) const;
    // The copies there, the newest first.
    QStringList copies() const;
    // The copy of a test the user gave up.
    void remove(const QString &copy) const;
    // Moves a copy out of the way, under its name and the time it was last written, to where it
    // is never offered again; its new path, or an empty string when it could not be moved.
    QString setAside(const QString &copy) const;

private:
    QString m_path;
};

// The lock by which an editor holds a copy, or nothing when a live editor holds it already.
std::unique_ptr<QLockFile> lockRecoveryCopy(const QString &copy);

// A copy as it reads; nothing when it does not.
std::optional<RecoveryState> readRecoveryCopy(const QString &copy);

// What start-up does with one copy.
struct RecoveryFinding
{
    // The state to offer; nothing when the copy was set aside.
    std::optional<RecoveryState> state;
    // The question that offers it, or the notice that says where the copy now lies.
    QString message;
};

// Reads a copy. One that does not read, or whose test folder is gone, is set aside.
RecoveryFinding inspectRecoveryCopy(const RecoveryFolder &folder, const FileServices &files,
                                    const QString &copy);

} // namespace Workflow
