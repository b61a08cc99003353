/*
 * Attaches a sound or picture file to the current question and takes it off again. A chosen path
 * first passes chosenMediaRefusal; planMedia then fixes a name and a destination, copyMedia fills
 * the destination, and attachMedia writes the name into the question. The plan carries name and
 * destination between those steps, and the model is written in attachMedia and removeMedia.
 */
#include "workflow/media.h"

#include "model/testmodel.h"
#include "platform/regularfile.h"
#include "storage/mediacopy.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace Workflow {

QString mediaActionCaption(MediaAction action)
{
    return action == MediaAction::Add ? u"Добавить"_s : u"Удалить"_s;
}

QString chosenMediaRefusal(const QString &chosenPath)
{
    if (isRegularFile(chosenPath))
        return {};
    return u"Файл \"%1\" нельзя добавить к вопросу: %2."_s.arg(QDir::toNativeSeparators(chosenPath),
                                                               notRegularFileReason());
}

MediaAttachment planMedia(const TestModel &model, MediaKind kind, const QString &chosenPath)
{
    return planMediaAttachment(model, model.CurrentQuestion, kind, chosenPath);
}

void attachMedia(TestModel &model, MediaKind kind, const MediaAttachment &plan)
{
    model.MediaFileName = plan.name;
    mediaName(model.current(), kind) = plan.name;
    model.TestSaved = 0;
}

MediaCopyOutcome copyMedia(const QString &chosenPath, const MediaAttachment &plan,
                           FileWriting &files)
{
    // A file chosen from the test folder itself is there already.
    std::error_code error;
    // This overload reports through error instead of throwing. A destination that does not exist
    // yet gives false, so the copy below runs.
    if (std::filesystem::equivalent(QFile::encodeName(chosenPath).toStdString(),
                                    QFile::encodeName(plan.copyPath).toStdString(), error))
        return {};
    QString reason;
    if (CopyMediaFile(chosenPath, plan.copyPath, files, &reason))
        return {};
    return {false, u"Не удалось скопировать файл \"%1\" в папку теста: %2"_s.arg(
                       QDir::toNativeSeparators(chosenPath), reason)};
}

MediaRemoval removeMedia(FileServices &files, TestModel &model, MediaKind kind)
{
    // Goes before the clearing: deleteMediaCopy gets the question's number and the kind, not a
    // name, so the question must still hold it.
    const bool deleted = deleteMediaCopy(files, model, model.CurrentQuestion, kind);
    mediaName(model.current(), kind).clear();
    model.TestSaved = 0;
    return {deleted};
}

} // namespace Workflow
