#pragma once

#include "runner/attemptsummary.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace Kvz {

// The table of the attempts, newest first, as LibreOffice Calc and Excel open it in a Russian
// locale: UTF-8 with a byte-order mark, ";" between the fields, quoted where needed.
QByteArray resultsCsv(std::vector<AttemptSummary> attempts);

// Every attempt file of folder as one table, into outPath or, when empty, onto out. A file that
// is no attempt is named on err and left out, and the result says so.
int results(const QString &folder, const QString &outPath, QIODevice &out, QIODevice &err);

} // namespace Kvz
