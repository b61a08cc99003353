#include "workflow/recoverywriter.h"

#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"

namespace Workflow {

RecoveryUpdate CaptureRecoveryUpdate(const QString &path, const TestModel &model,
                                     const QuestionForm &screen, const Criteria &shownCriteria,
                                     const std::vector<std::uint16_t> *changed)
{
    RecoveryUpdate update;
    update.path = path;
    update.questionCount = model.QuestionCount;
    update.allQuestions = changed == nullptr;
    update.state = update.allQuestions ? CaptureRecoveryState(model, screen, shownCriteria)
                                       : CaptureRecoveryHeader(model, screen, shownCriteria);
    if (changed) {
        for (const std::uint16_t number : *changed) {
            if (number >= 1 && number <= model.QuestionCount)
                update.changed.emplace_back(number, model.Questions.at(number));
        }
    }
    return update;
}

void ApplyRecoveryUpdate(RecoveryUpdate &&update, RecoveryState &state)
{
    if (update.allQuestions) {
        state = std::move(update.state);
        return;
    }
    std::vector<Vopros> questions = std::move(state.questions);
    state = std::move(update.state);
    // Questions that a step appends are blank until they are stored.
    questions.resize(update.questionCount);
    for (auto &[number, question] : update.changed)
        questions.at(number - 1) = std::move(question);
    state.questions = std::move(questions);
}

RecoveryWriter::RecoveryWriter(FileWriting &files)
    : m_files(files), m_thread([this](const std::stop_token &stop) { run(stop); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    m_thread.request_stop();
    m_thread.join();
}

void RecoveryWriter::write(RecoveryUpdate update)
{
    {
        const std::lock_guard lock(m_mutex);
        m_commands.emplace_back(std::move(update));
    }
    m_wake.notify_one();
}

void RecoveryWriter::remove(const QString &path)
{
    {
        const std::lock_guard lock(m_mutex);
        m_commands.emplace_back(Removal{path});
    }
    m_wake.notify_one();
}

void RecoveryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_commands.empty() && !m_busy; });
}

QString RecoveryWriter::lastError() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastError;
}

void RecoveryWriter::run(const std::stop_token &stop)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // A stop still lets the commands asked before it be done.
        m_wake.wait(lock, stop, [this] { return !m_commands.empty(); });
        if (m_commands.empty()) {
            if (stop.stop_requested())
                return;
            continue;
        }
        std::deque<Command> commands = std::exchange(m_commands, {});
        m_busy = true;
        lock.unlock();
        perform(commands);
        lock.lock();
        m_busy = false;
        if (m_commands.empty())
            m_idle.notify_all();
    }
}

void RecoveryWriter::perform(std::deque<Command> &commands)
{
    bool unwritten = false;
    for (Command &command : commands) {
        if (auto *update = std::get_if<RecoveryUpdate>(&command)) {
            m_path = update->path;
            ApplyRecoveryUpdate(std::move(*update), m_state);
            unwritten = true;
        } else {
            const QString &path = std::get<Removal>(command).path;
            if (path == m_path)
                unwritten = false;
            m_files.remove(path);
        }
    }
    if (!unwritten)
        return;
    const FileResult written = ReplaceFile(m_path, RecoveryStateToJson(m_state), m_files);
    const std::lock_guard lock(m_mutex);
    m_lastError = written.error;
}

} // namespace Workflow
