#include "app/kvz/kvzpictures.h"

#include "platform/pictureloader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

std::optional<QByteArray> encoded(const QImage &image, const char *format, QString &reason)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        reason = QStringLiteral("cannot be written as %1").arg(QLatin1StringView(format));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

namespace Kvz {

std::optional<QByteArray> pictureAsPng(const QString &path, QString &reason)
{
    const LoadedPicture picture = LoadPicture(path);
    if (!picture.isLoaded()) {
        reason = picture.error;
        return std::nullopt;
    }
    return encoded(picture.image, "PNG", reason);
}

std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, QString &reason)
{
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString();
        return std::nullopt;
    }
    // A bitmap of the test-running program has no transparency: show it on white.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        opaque.setDevicePixelRatio(image.devicePixelRatio());
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    return encoded(image, "BMP", reason);
}

} // namespace Kvz
