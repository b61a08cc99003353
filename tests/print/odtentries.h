/*
 * Reads a whole zip archive into memory through libzip, one map entry for each file that can be
 * read in full; those that cannot are left out without an error.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

#include <zip.h>

// The files inside an OpenDocument file, by their names in it; empty when it is no zip.
inline QMap<QString, QByteArray> odtEntries(const QString &path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            continue;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        // A short or failed read is dropped, so no partly filled buffer gets into the map.
        if (zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size))
            entries.insert(QString::fromUtf8(stat.name), bytes);
        zip_fclose(file);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return entries;
}
