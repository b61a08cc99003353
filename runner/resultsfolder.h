#pragma once

#include <QString>

// Where the attempts go: the folder given with --results, else the one the environment variable
// KVIZORY_RESULTS names, else "results" in the user's data folder. Never the test folder, which
// may be read-only and goes on to the next class.
QString chooseResultsFolder(const QString &option, const QString &environment);

// Why an attempt could not be written into the folder, which is made when missing; empty when
// it can. Said before the pupil begins, not after the test. The test's own folder is refused.
QString resultsFolderProblem(const QString &folder, const QString &testFolder);
