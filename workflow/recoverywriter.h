#pragma once

#include "workflow/recoverystate.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class FileWriting;

namespace Workflow {

// Writes recovery copies on a thread of its own, so that typing never waits for the disk. It
// keeps its own copy of the state, which each command brings up to date with the questions it
// touched; what arrives during a write goes into one next write. Texts are copied into buffers
// that each thread keeps for itself, so that a step neither allocates much nor frees what the
// other thread allocated, which would have the two wait on each other's heap.
class RecoveryWriter final
{
public:
    explicit RecoveryWriter(FileWriting &files);
    // Finishes what was asked before it stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // The copy at path after a command that changed the questions of these numbers, or any
    // question when changed is null.
    void write(const QString &path, const TestModel &model, const QuestionForm &screen,
               const Criteria &shownCriteria, const std::vector<std::uint16_t> *changed);
    // Removes the copy at path once the writes asked before are done; one not written yet is
    // not written.
    void remove(const QString &path);
    // Returns once everything asked so far is on the disk or removed.
    void waitUntilIdle();

private:
    // What the window asked since the writer last looked.
    struct Pending
    {
        bool write = false;
        QString path;
        // Without its questions, which come as below.
        RecoveryState state;
        std::uint16_t questionCount = 0;
        bool allQuestions = false;
        // Questions by number; the first changedCount slots count, the rest keep their buffers.
        std::vector<std::pair<std::uint16_t, Vopros>> changed;
        std::size_t changedCount = 0;
        std::optional<QString> removal;
    };

    void run(const std::stop_token &stop);
    // Takes what is pending into the writer's own state; under the lock.
    std::optional<QString> takePending();
    void setChanged(std::uint16_t number, const Vopros &question);

    FileWriting &m_files;

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    Pending m_pending;
    bool m_busy = false;

    // The writer thread's own.
    RecoveryState m_state;
    QString m_path;

    // Last, so that it starts once everything above is there.
    std::jthread m_thread;
};

} // namespace Workflow
