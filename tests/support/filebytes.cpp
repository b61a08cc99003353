/*
 * Writes and reads whole files through QFile.
 */
#include "filebytes.h"

#include <QFile>

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QFile buffers, so a full disk may show only at flush().
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read: " + file.errorString().toUtf8() + '>';
    return file.readAll();
}
