#include "platform/pictureloader.h"

#include "platform/metafiles.h"
#include "platform/scaledjpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace {

using namespace Qt::StringLiterals;

// Metafiles beyond this are no pictures a teacher attaches, and would only exhaust memory.
constexpr qint64 largestMetafile = 64 * 1024 * 1024;
// A metafile's own size is in device units that can be anything; its picture is drawn at most
// this many pixels wide or high when no size is asked for.
constexpr int largestDrawnSide = 4096;

LoadedPicture refused(const QString &path, const QString &reason)
{
    return {QImage(), u"Не удалось загрузить рисунок \"%1\": %2"_s.arg(
                          QDir::toNativeSeparators(path), reason)};
}

// As Qt's reader applies a photograph's EXIF orientation.
QImage oriented(QImage image, QImageIOHandler::Transformations transformation)
{
    if (transformation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                           transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// A photograph larger than asked is decoded at a fraction of its size by libjpeg itself, which
// Qt's reader does only in part; a null image leaves the picture to Qt's reader.
QImage readSmallerJpeg(const QString &path, QSize decodeSize)
{
    QImageReader header(path, "jpeg");
    header.setAutoDetectImageFormat(false);
    const QSize own = header.size();
    const QImageIOHandler::Transformations transformation = header.transformation();
    QSize stored = decodeSize;
    if (transformation & QImageIOHandler::TransformationRotate90)
        stored.transpose();
    if (!own.isValid() || (stored.width() >= own.width() && stored.height() >= own.height()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QImage decoded = DecodeScaledJpeg(file.readAll(), stored);
    if (decoded.isNull())
        return {};
    return oriented(decoded.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                    transformation);
}

LoadedPicture readRaster(const QString &path, const QByteArray &format, QSize decodeSize)
{
    if (format == "jpeg" && decodeSize.isValid()) {
        if (const QImage smaller = readSmallerJpeg(path, decodeSize); !smaller.isNull())
            return {smaller, {}};
    }
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    if (decodeSize.isValid())
        reader.setScaledSize(decodeSize);
    QImage image = reader.read();
    if (image.isNull())
        return refused(path, reader.errorString());
    // A reader that cannot decode at a smaller size hands back the full one.
    if (decodeSize.isValid() && image.size() != decodeSize)
        image = image.scaled(decodeSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {image, {}};
}

QSize drawnSize(QSize own)
{
    if (own.isEmpty())
        return {};
    if (own.width() > largestDrawnSide || own.height() > largestDrawnSide)
        return own.scaled(largestDrawnSide, largestDrawnSide, Qt::KeepAspectRatio);
    return own;
}

LoadedPicture drawMetafile(const QString &path, bool enhanced, QSize decodeSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, file.errorString());
    if (file.size() > largestMetafile)
        return refused(path, u"файл слишком велик"_s);
    const QByteArray bytes = file.readAll();
    const MetafileSvg svg = enhanced ? EnhancedMetafileToSvg(bytes) : WindowsMetafileToSvg(bytes);
    if (!svg.error.isEmpty())
        return refused(path, svg.error);
    QSvgRenderer renderer(svg.svg);
    const QSize size = decodeSize.isValid() ? decodeSize : drawnSize(renderer.defaultSize());
    if (!renderer.isValid() || size.isEmpty())
        return refused(path, u"рисунок повреждён"_s);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Metafiles are drawn on white paper; what they leave undrawn stays white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return {image, {}};
}

} // namespace

LoadedPicture LoadPicture(const QString &path, QSize decodeSize)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(path, u"файл не найден"_s);
    const QString extension = info.suffix().toLower();
    if (extension == u"bmp")
        return readRaster(path, "bmp", decodeSize);
    if (extension == u"ico")
        return readRaster(path, "ico", decodeSize);
    if (extension == u"jpg" || extension == u"jpeg")
        return readRaster(path, "jpeg", decodeSize);
    if (extension == u"wmf")
        return drawMetafile(path, false, decodeSize);
    if (extension == u"emf")
        return drawMetafile(path, true, decodeSize);
    return refused(path, u"неизвестное расширение файла рисунка (.%1)"_s.arg(info.suffix()));
}
