/*
 * Each call compares its own step with the chosen one and returns either the given error or the
 * real call's result.
 */
#include "faultyfilewriting.h"

int FaultyFileWriting::createNew(const QString &path, unsigned permissions, int &handle)
{
    if (m_step == Step::CreateNew) {
        // No file is made, so the caller gets no handle to close.
        handle = -1;
        return m_error;
    }
    return m_real.createNew(path, permissions, handle);
}

int FaultyFileWriting::write(int handle, const char *data, std::size_t size, std::size_t &written)
{
    if (m_step != Step::Write)
        return m_real.write(handle, data, size, written);
    // Of 10 bytes the first call writes 5 and reports them; the call for the rest fails. A single
    // byte fails at once.
    if (!m_wroteHalf && size > 1) {
        m_wroteHalf = true;
        return m_real.write(handle, data, size / 2, written);
    }
    written = 0;
    return m_error;
}

int FaultyFileWriting::syncData(int handle)
{
    return m_step == Step::SyncData ? m_error : m_real.syncData(handle);
}

int FaultyFileWriting::close(int handle)
{
    // The descriptor is gone all the same, as after a failing close of the system.
    const int error = m_real.close(handle);
    return m_step == Step::Close ? m_error : error;
}

int FaultyFileWriting::rename(const QString &from, const QString &to)
{
    return m_step == Step::Rename ? m_error : m_real.rename(from, to);
}
