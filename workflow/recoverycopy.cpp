/*
 * Decides when the unsaved test is copied, to which file and how much of it, and leaves the
 * writing to m_writer. record and recordAll both end in send, which asks wanted; that in turn
 * moves to another file and lock when the test folder has changed. m_wholeTestDue is raised
 * whenever the writer's earlier state no longer fits, and the next write clears it.
 */
#include "workflow/recoverycopy.h"

#include "model/testmodel.h"
#include "platform/filereplacement.h"

namespace Workflow {

RecoveryCopy::RecoveryCopy(RecoveryFolder folder, FileWriting &files)
    : m_folder(std::move(folder)), m_writer(files)
{
}

void RecoveryCopy::record(const TestModel &model, const QuestionForm &screen,
                          const Criteria &shownCriteria, const std::vector<std::uint16_t> &changed)
{
    send(model, screen, shownCriteria, &changed);
}

void RecoveryCopy::recordAll(const TestModel &model, const QuestionForm &screen,
                             const Criteria &shownCriteria)
{
    send(model, screen, shownCriteria, nullptr);
}

void RecoveryCopy::send(const TestModel &model, const QuestionForm &screen,
                        const Criteria &shownCriteria, const std::vector<std::uint16_t> *changed)
{
    if (!wanted(model))
        return;
    // A null list stands for the whole test, so the caller's list of changed numbers is dropped
    // here.
    if (m_wholeTestDue)
        changed = nullptr;
    m_wholeTestDue = false;
    m_writer.write(m_copy, model, screen, shownCriteria, changed);
}

bool RecoveryCopy::wanted(const TestModel &model)
{
    // These tests come before follow, so a test with nothing to copy takes no lock.
    if (model.TestSaved == 1 || model.ViewMode == ViewModes::Viewing || model.QuestionCount == 0 ||
        model.CurrentQuestion == 0)
        return false;
    // follow notes the folder even when the lock is refused, so the lock is not tried again until
    // the folder changes.
    if (model.TestDir != m_testDir)
        follow(model.TestDir);
    return m_lock != nullptr;
}

void RecoveryCopy::remove()
{
    if (m_lock)
        m_writer.remove(m_copy);
    m_wholeTestDue = true;
}

void RecoveryCopy::adopt(const QString &testDir, std::unique_ptr<QLockFile> lock)
{
    m_testDir = testDir;
    m_copy = m_folder.copyPath(testDir);
    // The caller has already taken this lock; the assignment releases one held before.
    m_lock = std::move(lock);
    m_wholeTestDue = true;
    removeStaleTemporaries();
}

void RecoveryCopy::follow(const QString &testDir)
{
    // Released before the new lock is tried: two spellings of one folder lead to the same copy,
    // and the editor's own old lock would then refuse it.
    m_lock.reset();
    m_testDir = testDir;
    m_copy = m_folder.copyPath(testDir);
    m_lock = lockRecoveryCopy(m_copy);
    m_wholeTestDue = true;
    removeStaleTemporaries();
}

void RecoveryCopy::removeStaleTemporaries()
{
    // Only the editor that holds the copy may: another may be writing it at this moment.
    if (m_lock)
        removeStaleReplacements(m_copy);
}

} // namespace Workflow
