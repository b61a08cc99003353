/*
 * Picks the folder for the attempts and tries it out before a test begins. The choice only
 * compares texts; resultsFolderProblem is what touches the disk, creating the folder and writing a
 * trial file.
 */
#include "runner/resultsfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

QString chooseResultsFolder(const QString &option, const QString &environment)
{
    if (!option.isEmpty())
        return option;
    if (!environment.isEmpty())
        return environment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(u"results"_s);
}

QString resultsFolderProblem(const QString &folder, const QString &testFolder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // Compared as files, not as texts, so another spelling of the test folder's path is caught
    // too.
    if (QFileInfo(folder) == QFileInfo(testFolder))
        return u"Папка результатов «%1» — это папка теста, которая уходит к следующему классу: "
               u"укажите другую."_s.arg(shown);
    if (!QDir().mkpath(folder))
        return u"Папку результатов «%1» не удалось создать: результат теста не будет записан."_s
            .arg(shown);
    // Only a file written tells: a read-only share or a full disk lets the folder be seen.
    QTemporaryFile probe(QDir(folder).filePath(u".kvizory-run-XXXXXX"_s));
    // The flush matters: the written byte may sit in a buffer, and a full disk shows only when it
    // goes out. The trial file is removed when probe goes out of scope.
    if (!probe.open() || probe.write("?", 1) != 1 || !probe.flush())
        return u"В папку результатов «%1» нельзя записать (%2): результат теста не будет "
               u"записан."_s.arg(shown, probe.errorString());
    return {};
}
