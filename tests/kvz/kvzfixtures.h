#pragma once

#include "filebytes.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files for the kvizory-kvz tests, built from readable Unicode texts.
namespace KvzFixtures {

// A file made of the given lines, each scrambled and ended as the writer does.
inline QByteArray scrambledLines(const QStringList &lines)
{
    QByteArray file;
    for (const QString &line : lines)
        file += QByteArray::fromStdString(Scramble(Cp1251::fromUnicode(line))) + "\r\n";
    return file;
}

// The same lines unscrambled, as no test file holds them.
inline QByteArray plainLines(const QStringList &lines)
{
    QByteArray file;
    for (const QString &line : lines)
        file += QByteArray::fromStdString(Cp1251::fromUnicode(line)) + "\r\n";
    return file;
}

} // namespace KvzFixtures
