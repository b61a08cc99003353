#pragma once

#include "workflow/recoverystate.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

class FileWriting;

namespace Workflow {

// What a command changed, for the recovery copy: the questions it touched and everything around
// them, or the whole test.
struct RecoveryUpdate
{
    QString path;
    // The state without its questions, unless allQuestions.
    RecoveryState state;
    bool allQuestions = false;
    std::uint16_t questionCount = 0;
    // Questions by their number, 1..questionCount.
    std::vector<std::pair<std::uint16_t, Vopros>> changed;
};

// The update for the questions named (by their numbers), or for all of them.
RecoveryUpdate CaptureRecoveryUpdate(const QString &path, const TestModel &model,
                                     const QuestionForm &screen, const Criteria &shownCriteria,
                                     const std::vector<std::uint16_t> *changed);

// The state brought up to date.
void ApplyRecoveryUpdate(RecoveryUpdate &&update, RecoveryState &state);

// Writes recovery copies on a thread of its own, so that typing never waits for the disk. It
// keeps its own copy of the state, which each update brings up to date, so that a step hands
// it only the questions it touched; updates that arrive during a write go into one next write.
class RecoveryWriter final
{
public:
    explicit RecoveryWriter(FileWriting &files);
    // Finishes what was asked before it stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    void write(RecoveryUpdate update);
    // Removes the copy once the writes asked before are done.
    void remove(const QString &path);
    // Returns once everything asked so far is on the disk or removed.
    void waitUntilIdle();
    // Why the last write failed, or an empty string when it succeeded.
    QString lastError() const;

private:
    struct Removal
    {
        QString path;
    };
    using Command = std::variant<RecoveryUpdate, Removal>;

    void run(const std::stop_token &stop);
    void perform(std::deque<Command> &commands);

    FileWriting &m_files;
    RecoveryState m_state;
    QString m_path;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::deque<Command> m_commands;
    bool m_busy = false;
    QString m_lastError;
    // Last, so that it starts once everything above is there.
    std::jthread m_thread;
};

} // namespace Workflow
