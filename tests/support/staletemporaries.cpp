/*
 * Fills a folder with small files whose names and ages decide whether a clean-up may delete them.
 * StaleTemporaries::arrange() first sets both name lists, then creates the files, backdated
 * through writeAged(), and makes one link last. The lists then tell a test which names should be
 * gone and which should remain.
 */
#include "staletemporaries.h"

#include "filebytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using namespace Qt::StringLiterals;

bool writeAged(const QString &path, qint64 ageSeconds)
{
    if (!writeFile(path, "half a test"))
        return false;
    // The time is set after the writing, since a write would stamp the file with the present
    // again.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                            QFileDevice::FileModificationTime);
}

} // namespace

bool StaleTemporaries::arrange(const QString &folder, const QString &testFileName)
{
    const QDir dir(folder);
    const qint64 old = 120;
    // Unmarked suffixes are those of earlier versions, "~" marks today's.
    stale = {testFileName + u".a1b2c3"_s, testFileName + u".~zzzzzz"_s,
             testFileName + u".~000000"_s, testFileName + u".~a1b2c3"_s};
    kept = {testFileName + u".fresh1"_s,  testFileName + u".a1b2c"_s,
            testFileName + u".a1b2c3d"_s, testFileName + u".A1B2C3"_s,
            testFileName + u".backup"_s,  testFileName + u".000000"_s,
            testFileName + u".~a1b2c"_s,  testFileName + u".~~a1b2c"_s,
            u"Другой.kvz.a1b2c3"_s,       u"."_s + testFileName + u".a1b2c3"_s,
            testFileName + u".link00"_s,  u"рисунок.bmp"_s};
    kept.sort();
    for (const QString &name : stale) {
        if (!writeAged(dir.filePath(name), old))
            return false;
    }
    for (const QString &name : kept) {
        // This name must stay free here: QFile::link() makes it at the end and fails if it is
        // already taken.
        if (name.endsWith(u".link00"))
            continue;
        if (!writeAged(dir.filePath(name), name.endsWith(u".fresh1") ? 5 : old))
            return false;
    }
    // The link's own time is now, but what it points to is old; neither is ours.
    const QString elsewhere = dir.filePath(u"../старый"_s);
    // The target lies one level above folder, so it does not appear among the names there.
    return writeAged(elsewhere, old) &&
           QFile::link(elsewhere, dir.filePath(testFileName + u".link00"_s));
}
