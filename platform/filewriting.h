#pragma once

#include <QString>

#include <cstddef>

// The system calls by which a file is replaced, behind one seam so that a test can make any of
// them fail as a failing disk does (EIO, ENOSPC at write-back), also when the tests run as root.
// Each returns 0 or the system's error number; a handle is the system's file descriptor.
class FileWriting
{
public:
    virtual ~FileWriting() = default;

    // Creates a new file, failing with EEXIST when the path exists; permissions as the system
    // takes them for a new file, less its umask.
    virtual int createNew(const QString &path, unsigned permissions, int &handle) = 0;
    // Gives the file exactly these permissions.
    virtual int setPermissions(int handle, unsigned permissions) = 0;
    // Writes at most size bytes; written tells how many were.
    virtual int write(int handle, const char *data, std::size_t size, std::size_t &written) = 0;
    // Waits until the bytes written are on the disk.
    virtual int syncData(int handle) = 0;
    virtual int close(int handle) = 0;
    // Replaces the file at to, if any, in one step.
    virtual int rename(const QString &from, const QString &to) = 0;
    virtual int remove(const QString &path) = 0;
};

class PosixFileWriting final : public FileWriting
{
public:
    int createNew(const QString &path, unsigned permissions, int &handle) override;
    int setPermissions(int handle, unsigned permissions) override;
    int write(int handle, const char *data, std::size_t size, std::size_t &written) override;
    int syncData(int handle) override;
    int close(int handle) override;
    int rename(const QString &from, const QString &to) override;
    int remove(const QString &path) override;
};
