#include "storage/mediafolder.h"

#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "storage/foldername.h"
#include "storage/mediacopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// The one file of the folder whose name is this one but for letter case, or an empty string.
QString nameIgnoringCase(const QString &folder, const QString &name)
{
    QString found;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString entry = entries.nextFileInfo().fileName();
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return {};
        found = entry;
    }
    return found;
}

} // namespace

QString mediaFilePath(const QString &testDir, std::string_view name)
{
    if (!isBareFileName(name))
        return {};
    const QString bare = Cp1251::toUnicode(name);
    QString path = QDir(testDir).filePath(bare);
    const QFileInfo exact(path);
    if (!exact.exists() && !exact.isSymLink()) {
        const QString other = nameIgnoringCase(testDir, bare);
        if (!other.isEmpty())
            path = QDir(testDir).filePath(other);
    }
    return QFileInfo(path).isSymLink() ? QString() : path;
}

bool mediaFileExists(const QString &testDir, std::string_view name)
{
    const QString path = mediaFilePath(testDir, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool deleteMediaCopy(FileServices &files, const TestModel &model, std::uint16_t question,
                     MediaKind kind)
{
    const Text &name = mediaName(model.Questions.at(question), kind);
    const QString path = mediaFilePath(model.TestDir, name);
    // A test file may name itself; it is the test, never a copy.
    if (path.isEmpty() || isNamedElsewhere(model, question, kind, name) ||
        QFileInfo(path) == QFileInfo(model.TestFile))
        return false;
    return files.deleteFile(path);
}

namespace {

// Two paths of one file, through links too; two files that do not exist are one only by path,
// since QFileInfo takes any two of them for the same.
bool sameFile(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a == b;
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// Where a copy under this name goes: over the file that the name finds, whatever its letter
// case, so that the folder never holds two names that Windows takes for one.
QString copyPath(const QString &testDir, const std::string &name)
{
    const QString found = mediaFilePath(testDir, name);
    return found.isEmpty() ? QDir(testDir).filePath(Cp1251::toUnicode(name)) : found;
}

} // namespace

MediaAttachment planMediaAttachment(const TestModel &model, std::uint16_t question, MediaKind kind,
                                    const QString &chosenPath)
{
    // A file named like the test file, in any letter case, would be copied over the test itself.
    QString safeName = safeMediaName(chosenPath);
    if (sameFile(copyPath(model.TestDir, Cp1251::fromUnicode(safeName)), model.TestFile))
        safeName = numberedMediaName(safeName, 2);
    const std::string name =
        chooseMediaName(model, question, kind, safeName, [&](const std::string &used) {
            const QString path = mediaFilePath(model.TestDir, used);
            return !path.isEmpty() && haveSameContent(path, chosenPath);
        });
    return {name, copyPath(model.TestDir, name)};
}
