/*
 * Each operation first looks for itself in the failing set; if it is there, && stops before the
 * real service is called, so false comes back and the disk stays as it was.
 */
#include "faultyfileservices.h"

bool FaultyFileServices::makeFolder(const QString &path)
{
    return !m_failing.contains(Operation::MakeFolder) && m_real.makeFolder(path);
}

bool FaultyFileServices::removeEmptyFolder(const QString &path)
{
    return !m_failing.contains(Operation::RemoveEmptyFolder) && m_real.removeEmptyFolder(path);
}

bool FaultyFileServices::createEmptyFile(const QString &path)
{
    return !m_failing.contains(Operation::CreateEmptyFile) && m_real.createEmptyFile(path);
}

bool FaultyFileServices::deleteFile(const QString &path)
{
    return !m_failing.contains(Operation::DeleteFile) && m_real.deleteFile(path);
}
