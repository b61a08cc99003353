#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes for the tests, with a failure that says why.

// Creates or replaces the file; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);

// The bytes of the file, or "<cannot read: reason>", which no expected content equals.
QByteArray readFile(const QString &path);
