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

// The size within largestSide × largestSide, in proportion, at least a pixel each way.
QSize fittedSize(QSize size, int largestSide)
{
    if (qMax(size.width(), size.height()) <= largestSide)
        return size;
    const double scale = double(largestSide) / double(qMax(size.width(), size.height()));
    return {qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale))};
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

std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, int largestSide,
                                          QString &reason)
{
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    // A reader that can decode at a smaller size never holds the whole picture.
    const QSize fullSize = reader.size();
    if (fullSize.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fittedSize(fullSize, largestSide));
    QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString();
        return std::nullopt;
    }
    if (const QSize fitted = fittedSize(image.size(), largestSide); fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
