#pragma once

#include "exchange/exchangetest.h"
#include "exchange/importnames.h"
#include "model/testmodel.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>

// Questions of another quiz program as a test folder.
namespace Exchange {

// Picture bytes as a bitmap that the test-running program shows, scaled down so that neither
// side is longer than largestSide; nullopt with the reason.
using BitmapConverter = std::function<std::optional<QByteArray>(const QByteArray &picture,
                                                                int largestSide, QString &reason)>;

// The question's picture box is 205 × 190 and a printed page about 2000 pixels wide: a larger
// picture only makes the folder bigger to copy.
inline constexpr int MaxPictureSide = 1600;

struct PlannedFile
{
    // In the folder, and as the quiz named it.
    QString name;
    QString embeddedName;
    QByteArray data;
    // A picture that comes in once converted to a bitmap, when it is written.
    bool toBitmap = false;
    // The first question that shows it, for the messages, and the places of all that do.
    QString question;
    QList<std::size_t> shownBy;
};

struct ImportPlan
{
    // The questions and criteria; the title is the folder's.
    TestModel test;
    // The media under the names the questions give them, each name once.
    QList<PlannedFile> files;
    QList<Skipped> skipped;
    // Embedded files left out, and one line for each one left out here, and why.
    int filesLeftOut = 0;
    QStringList warnings;
};

// The criteria and time from the notes an exported test carries; empty texts where none is.
Criteria criteriaFromNotes(const QStringList &notes);

// What the questions become, texts in code page 1251; testFileName is kept free for the test.
ImportPlan planImport(const ReadResult &read, const QString &testFileName);

// Makes folder, which must not exist yet, with the media and the test file name.kvz in it, the
// title being name. Pictures are converted one at a time as they are written, so that only one
// is held as a bitmap; one that cannot be converted is left out of the plan, with its reason.
// On failure it removes what it made.
FileResult writeImport(const QString &folder, const QString &name, ImportPlan &plan,
                       const BitmapConverter &toBitmap);

} // namespace Exchange
