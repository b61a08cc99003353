#pragma once

#include "model/testmodel.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The commands of kvizory-kvz, over any output devices so that they run without a process.
namespace Kvz {

enum ExitCode : int {
    Done = 0,
    // The test file is faulty or cannot be read or written.
    Faulty = 1,
    // The arguments or the JSON are not what the tool takes.
    BadUsage = 2,
};

// arguments without the program name.
int run(const QStringList &arguments, QIODevice &out, QIODevice &err);

int dump(const QString &testPath, QIODevice &out, QIODevice &err);
int pack(const QString &jsonPath, const QString &testPath, QIODevice &err);
int stat(const QString &testPath, QIODevice &out, QIODevice &err);

// A line on err under the tool's name, as the tool's own complaints and reports read.
void say(QIODevice &err, const QString &line);

// The test, or nothing once err says why, in the editor's own words, it would refuse to open it.
std::optional<TestModel> loadTest(const QString &testPath, QIODevice &err);

} // namespace Kvz
