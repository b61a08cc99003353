#pragma once

#include "exchange/exchangetest.h"
#include "model/testmodel.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Questions of another quiz program as a test folder.
namespace Exchange {

// Picture bytes as a bitmap that the test-running program shows; nullopt with the reason.
using BitmapConverter =
    std::function<std::optional<QByteArray>(const QByteArray &picture, QString &reason)>;

struct ImportPlan
{
    // The questions and criteria; the title is the folder's.
    TestModel test;
    // The media under the names the questions give them, each name once.
    QList<EmbeddedFile> files;
    QList<Skipped> skipped;
    // Embedded files left out, and one line for each one left out here, and why.
    int filesLeftOut = 0;
    QStringList warnings;
};

// A name that an embedded file may have in the test folder: nullopt for a name that is not
// bare (a "/", a "\\", a drive, "." or "..") or holds a control character; otherwise the name
// made safe as an attached file's name is, without trailing dots and blanks, and no device.
std::optional<QString> testFolderFileName(const QString &embeddedName);

// The criteria and time from the notes an exported test carries; empty texts where none is.
Criteria criteriaFromNotes(const QStringList &notes);

// What the questions become, texts in code page 1251; testFileName is kept free for the test.
ImportPlan planImport(const ReadResult &read, const QString &testFileName,
                      const BitmapConverter &toBitmap);

// Makes folder, which must not exist yet, with the media and the test file name.kvz in it, the
// title being name. On failure it removes what it made.
FileResult writeImport(const QString &folder, const QString &name, const ImportPlan &plan);

} // namespace Exchange
