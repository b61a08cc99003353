#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe handed to code that must never wait on it. Should anything open it for reading
// and wait for a writer, a writer comes after the given time and goes again at once, so that
// the test fails instead of hanging the suite.
class WatchedFifo final
{
public:
    explicit WatchedFifo(const QString &path,
                         std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~WatchedFifo();
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool isMade() const { return m_made; }
    QString path() const { return m_path; }
    // Whether a reader was still waiting on the pipe when the patience ran out.
    bool wasWaitedOn() const { return m_waitedOn; }

private:
    void watch(std::chrono::milliseconds patience);

    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_waitedOn = false;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::thread m_watcher;
};
