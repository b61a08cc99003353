#include "app/kvz/kvzpictures.h"

#include "platform/picturehelper.h"

#include <QFileInfo>

namespace {

using namespace Qt::StringLiterals;

std::optional<QByteArray> converted(const PictureRequest &request, QString &reason)
{
    HelperPictureDecoder helper;
    const HelperPicture picture = helper.decode(request);
    if (!picture.isDecoded()) {
        reason = picture.reason;
        return std::nullopt;
    }
    return picture.bytes;
}

} // namespace

namespace Kvz {

std::optional<QByteArray> pictureAsPng(const QString &path, QString &reason)
{
    if (!QFileInfo(path).isFile()) {
        reason = PictureHelper::refusal(path, u"файл не найден"_s);
        return std::nullopt;
    }
    const std::optional<QByteArray> png = converted({path, {}, {}, PictureOutput::Png}, reason);
    if (!png)
        reason = PictureHelper::refusal(path, reason);
    return png;
}

std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, int largestSide,
                                          QString &reason)
{
    PictureRequest request{{}, picture, {}, PictureOutput::Bitmap};
    // The helper decodes a picture that can be decoded smaller at the size it is given, and never
    // holds the whole of it.
    if (largestSide > 0) {
        request.size = QSize(largestSide, largestSide);
        request.within = true;
    }
    return converted(request, reason);
}

} // namespace Kvz
