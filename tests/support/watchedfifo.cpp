/*
 * Creates a named pipe and runs a thread that wakes at intervals of patience to look for a reader.
 * Opening the pipe for writing releases a blocked reader, and closing it at once gives that reader
 * end of file. The destructor sets m_stopping under the mutex, wakes the thread and joins it.
 */
#include "watchedfifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WatchedFifo::WatchedFifo(const QString &path, std::chrono::milliseconds patience) : m_path(path)
{
    m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_made)
        m_watcher = std::thread([this, patience] { watch(patience); });
}

WatchedFifo::~WatchedFifo()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    // No thread was started if mkfifo failed.
    if (m_watcher.joinable())
        m_watcher.join();
}

void WatchedFifo::watch(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_stopped.wait_for(lock, patience, [this] { return m_stopping; }))
            return;
        // A non-blocking open for writing succeeds only while a reader has the pipe open.
        const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer != -1) {
            m_waitedOn = true;
            ::close(writer);
        }
    }
}
