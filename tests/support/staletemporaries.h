#pragma once

#include <QString>
#include <QStringList>

// Beside a test file, what a save killed half-way leaves and what must survive its clean-up:
// its temporaries untouched for two minutes, one written a moment ago, and files that only
// look like them (another length, capitals, another test's, a hidden copy of a picture, a link
// of that name to an old file elsewhere).
struct StaleTemporaries
{
    // Lays them into folder, beside testFileName; false if a file could not be made.
    bool arrange(const QString &folder, const QString &testFileName);
    // The names the clean-up leaves, the test file's own name excluded, sorted.
    QStringList kept;
    // The names it removes.
    QStringList stale;
};
