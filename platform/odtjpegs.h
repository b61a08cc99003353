#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Qt's OpenDocument writer stores every picture as it encodes it itself. This puts the given
// JPEG bytes in place of the pictures written for those resources (by the name the document
// gave them) and declares them as JPEG. Empty on success, else why.
QString putJpegsIntoDocument(const QString &odtPath, const QHash<QString, QByteArray> &jpegs);
