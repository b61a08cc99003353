#pragma once

#include "platform/filewriting.h"

// The real system calls of a save, except one step that fails with the given error, as a failing
// disk makes it fail. A failing write first takes half of what it is given, as a disk that fills
// up part way does.
class FaultyFileWriting final : public FileWriting
{
public:
    enum class Step { CreateNew, Write, SyncData, Close, Rename };

    FaultyFileWriting(Step step, int error) : m_step(step), m_error(error) {}

    int createNew(const QString &path, unsigned permissions, int &handle) override;
    int setPermissions(int handle, unsigned permissions) override
    {
        return m_real.setPermissions(handle, permissions);
    }
    int write(int handle, const char *data, std::size_t size, std::size_t &written) override;
    int syncData(int handle) override;
    int close(int handle) override;
    int rename(const QString &from, const QString &to) override;
    int remove(const QString &path) override { return m_real.remove(path); }

private:
    PosixFileWriting m_real;
    Step m_step;
    int m_error;
    bool m_wroteHalf = false;
};
