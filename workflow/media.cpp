#include "workflow/media.h"

#include "model/testmodel.h"
#include "platform/regularfile.h"
#include "storage/mediacopy.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace Workflow {

QString MediaActionCaption(MediaAction action)
{
    return action == MediaAction::Add ? u"Добавить"_s : u"Удалить"_s;
}

QString ChosenMediaRefusal(const QString &chosenPath)
{
    if (IsRegularFile(chosenPath))
        return {};
    return u"Файл \"%1\" нельзя добавить к вопросу: %2."_s.arg(QDir::toNativeSeparators(chosenPath),
                                                               NotRegularFileReason());
}

MediaAttachment PlanMedia(const TestModel &model, MediaKind kind, const QString &chosenPath)
{
    return PlanMediaAttachment(model, model.CurrentQuestion, kind, chosenPath);
}

void AttachMedia(TestModel &model, MediaKind kind, const MediaAttachment &plan)
{
    model.MediaFileName = plan.name;
    MediaName(model.current(), kind) = plan.name;
    model.TestSaved = 0;
}

MediaCopyOutcome CopyMedia(const QString &chosenPath, const MediaAttachment &plan)
{
    MediaCopyOutcome outcome;
    outcome.copied = CopyMediaFile(chosenPath, plan.copyPath, &outcome.message);
    return outcome;
}

MediaRemoval RemoveMedia(FileServices &files, TestModel &model, MediaKind kind)
{
    const bool deleted = DeleteMediaCopy(files, model, model.CurrentQuestion, kind);
    MediaName(model.current(), kind).clear();
    model.TestSaved = 0;
    return {deleted};
}

} // namespace Workflow
