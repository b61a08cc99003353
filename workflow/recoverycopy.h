#pragma once

#include "workflow/recoveryfolder.h"
#include "workflow/recoverywriter.h"

#include <QLockFile>

#include <memory>
#include <vector>

namespace Workflow {

// The recovery copy of the test in the editor: which file it is, the lock that keeps a second
// editor on the same test folder off it, and the writer that puts it on the disk.
class RecoveryCopy final
{
public:
    RecoveryCopy(RecoveryFolder folder, FileWriting &files);

    const RecoveryFolder &folder() const { return m_folder; }

    // Whether the test in this state is to be copied: one saved, one only looked at and the
    // naming box have nothing to lose, and a copy held by another editor is not this one's.
    bool wanted(const TestModel &model);
    // After a command that changed the questions of these numbers (and whatever else around
    // them); a copy that follows another test folder, or none yet, is written whole.
    void record(const TestModel &model, const QuestionForm &screen, const Criteria &shownCriteria,
                const std::vector<std::uint16_t> &changed);
    // After a command that may have changed any question.
    void recordAll(const TestModel &model, const QuestionForm &screen,
                   const Criteria &shownCriteria);
    // The work is saved or given up: the copy goes.
    void remove();
    // A copy restored at start-up is the one this editor keeps from then on.
    void adopt(const QString &testDir, std::unique_ptr<QLockFile> lock);

    // Whether this editor may write the copy of the test folder it follows.
    bool holdsLock() const { return m_lock != nullptr; }
    // Returns once what was recorded is on the disk.
    void waitUntilWritten() { m_writer.waitUntilIdle(); }

private:
    void follow(const QString &testDir);
    // What a write killed half-way left beside the copy.
    void removeStaleTemporaries();
    void send(const TestModel &model, const QuestionForm &screen, const Criteria &shownCriteria,
              const std::vector<std::uint16_t> *changed);

    RecoveryFolder m_folder;
    QString m_testDir;
    QString m_copy;
    std::unique_ptr<QLockFile> m_lock;
    // The writer's state may be of another test, or of none: the next write carries it all.
    bool m_wholeTestDue = true;
    RecoveryWriter m_writer;
};

} // namespace Workflow
