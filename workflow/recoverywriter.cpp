/*
 * Hands recovery copies from the calling thread to a writer thread through one pending slot. write
 * and remove fill the slot and wake the writer; run takes its content over under m_mutex and does
 * the file work with the mutex released, so these callers do not wait for the disk. m_pending and
 * m_busy are touched only under the mutex, while m_state and m_path are the writer thread's alone.
 * Requests that arrive during file work gather in the slot for the next round.
 */
#include "workflow/recoverywriter.h"

#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"

namespace Workflow {

RecoveryWriter::RecoveryWriter(FileWriting &files)
    : m_files(files), m_thread([this](const std::stop_token &stop) { run(stop); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    m_thread.request_stop();
    // run serves a filled slot before it returns, so this can take as long as the last write.
    m_thread.join();
}

void RecoveryWriter::write(const QString &path, const TestModel &model, const QuestionForm &screen,
                           const Criteria &shownCriteria, const std::vector<std::uint16_t> *changed)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        Pending &pending = m_pending;
        // Changes gathered for another path are dropped, since their numbers mean that test's
        // questions. The first write for a path needs a null changed: takePending would otherwise
        // lay the changes over the questions of the test before.
        if (pending.write && pending.path != path) {
            pending.allQuestions = false;
            pending.changedCount = 0;
        }
        pending.write = true;
        pending.path = path;
        assignRecoveryHeader(model, screen, shownCriteria, pending.state);
        pending.questionCount = model.QuestionCount;
        if (!changed) {
            pending.allQuestions = true;
            pending.changedCount = 0;
            pending.state.questions.assign(model.Questions.begin() + 1,
                                           model.Questions.begin() + 1 + model.QuestionCount);
        } else if (pending.allQuestions) {
            // A full copy is still waiting, so the changes go straight into it and the list of
            // single changes stays empty.
            pending.state.questions.resize(model.QuestionCount);
            for (const std::uint16_t number : *changed) {
                if (number >= 1 && number <= model.QuestionCount)
                    pending.state.questions.at(number - 1) = model.Questions.at(number);
            }
        } else {
            for (const std::uint16_t number : *changed) {
                if (number >= 1 && number <= model.QuestionCount)
                    setChanged(number, model.Questions.at(number));
            }
        }
        // A busy writer needs no signal, because it looks at the slot again before it sleeps.
        wake = !m_busy;
    }
    if (wake)
        m_wake.notify_one();
}

// Needs m_mutex held. Each number has one slot: a second change to question 4 before the writer
// looks replaces the first.
void RecoveryWriter::setChanged(std::uint16_t number, const Vopros &question)
{
    Pending &pending = m_pending;
    for (std::size_t i = 0; i < pending.changedCount; ++i) {
        if (pending.changed[i].first == number) {
            pending.changed[i].second = question;
            return;
        }
    }
    if (pending.changedCount == pending.changed.size())
        pending.changed.emplace_back();
    pending.changed[pending.changedCount].first = number;
    pending.changed[pending.changedCount].second = question;
    ++pending.changedCount;
}

void RecoveryWriter::remove(const QString &path)
{
    {
        const std::lock_guard lock(m_mutex);
        // Only a waiting write to this same path is cancelled; one for another path still goes
        // ahead.
        if (m_pending.write && m_pending.path == path) {
            m_pending.write = false;
            m_pending.allQuestions = false;
            m_pending.changedCount = 0;
        }
        m_pending.removal = path;
    }
    m_wake.notify_one();
}

void RecoveryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // m_busy covers the time when the slot is already empty but its file work is still going on.
    m_idle.wait(lock, [this] { return !m_pending.write && !m_pending.removal && !m_busy; });
}

std::optional<QString> RecoveryWriter::takePending()
{
    Pending &pending = m_pending;
    std::optional<QString> removal = std::exchange(pending.removal, std::nullopt);
    if (!pending.write)
        return removal;
    m_path = pending.path;
    // Everything but the questions, each text into the buffer that held it before.
    std::vector<Vopros> pendingQuestions = std::move(pending.state.questions);
    // Both question lists step aside while the rest is assigned. The pending list is complete only
    // when allQuestions is set, and must not replace the writer's own otherwise.
    std::vector<Vopros> questions = std::move(m_state.questions);
    m_state = pending.state;
    m_state.questions = std::move(questions);
    pending.state.questions = std::move(pendingQuestions);
    if (pending.allQuestions) {
        m_state.questions = pending.state.questions;
    } else {
        // Questions that a step appends are blank until they are stored.
        m_state.questions.resize(pending.questionCount);
        for (std::size_t i = 0; i < pending.changedCount; ++i)
            m_state.questions.at(pending.changed[i].first - 1) = pending.changed[i].second;
    }
    pending.write = false;
    pending.allQuestions = false;
    pending.changedCount = 0;
    return removal;
}

void RecoveryWriter::run(const std::stop_token &stop)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // A stop still lets what was asked before it be done.
        m_wake.wait(lock, stop, [this] { return m_pending.write || m_pending.removal; });
        // The wait ends without work only on a stop, so a stop with a filled slot is served first
        // and returns on the next round.
        if (!m_pending.write && !m_pending.removal) {
            if (stop.stop_requested())
                return;
            continue;
        }
        // Read before takePending, which clears the flag.
        const bool writes = m_pending.write;
        const std::optional<QString> removal = takePending();
        m_busy = true;
        lock.unlock();

        // A removal comes before the write that follows it, never after one it cancelled.
        if (removal)
            m_files.remove(*removal);
        // A copy that cannot be written (a full disk) is tried again at the next change; the
        // one before it stays as it was.
        if (writes) {
            m_state.savedAt = QDateTime::currentDateTime();
            replaceFile(m_path, recoveryStateToJson(m_state), m_files);
        }

        lock.lock();
        m_busy = false;
        // The slot may have been filled during the file work; those waiting then sleep on until a
        // later round empties it.
        if (!m_pending.write && !m_pending.removal)
            m_idle.notify_all();
    }
}

} // namespace Workflow
