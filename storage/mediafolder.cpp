#include "storage/mediafolder.h"

#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "storage/foldername.h"
#include "storage/mediacopy.h"

#include <QDir>
#include <QFileInfo>

QString MediaFilePath(const QString &testDir, std::string_view name)
{
    if (!IsBareFileName(name))
        return {};
    const QString path = QDir(testDir).filePath(Cp1251::toUnicode(name));
    return QFileInfo(path).isSymLink() ? QString() : path;
}

bool MediaFileExists(const QString &testDir, std::string_view name)
{
    const QString path = MediaFilePath(testDir, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool DeleteMediaCopy(FileServices &files, const TestModel &model, std::uint16_t question,
                     MediaKind kind)
{
    const Text &name = MediaName(model.Questions.at(question), kind);
    const QString path = MediaFilePath(model.TestDir, name);
    // A test file may name itself; it is the test, never a copy.
    if (path.isEmpty() || IsNamedElsewhere(model, question, kind, name) ||
        QFileInfo(path) == QFileInfo(model.TestFile))
        return false;
    return files.deleteFile(path);
}

MediaAttachment PlanMediaAttachment(const TestModel &model, std::uint16_t question, MediaKind kind,
                                    const QString &chosenPath)
{
    // A file named like the test file would be copied over the test itself.
    QString safeName = SafeMediaName(chosenPath);
    if (QFileInfo(QDir(model.TestDir).filePath(safeName)) == QFileInfo(model.TestFile))
        safeName = NumberedMediaName(safeName, 2);
    const std::string name =
        ChooseMediaName(model, question, kind, safeName, [&](const std::string &used) {
            const QString path = MediaFilePath(model.TestDir, used);
            return !path.isEmpty() && HaveSameContent(path, chosenPath);
        });
    return {name, QDir(model.TestDir).filePath(Cp1251::toUnicode(name))};
}
