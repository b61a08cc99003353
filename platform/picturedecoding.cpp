#include "platform/picturedecoding.h"

#include "platform/metafilechecks.h"
#include "platform/metafiles.h"
#include "platform/picturelimits.h"
#include "platform/scaledjpeg.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace {

using namespace Qt::StringLiterals;

// A metafile's own size is in device units that can be anything; its picture is drawn at most
// this many pixels wide or high when no size is asked for.
constexpr int largestDrawnSide = 4096;

QString tooLarge()
{
    return u"рисунок слишком велик"_s;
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

// Qt's reader over the bytes, refusing to allocate beyond the limit.
class LimitedReader
{
public:
    LimitedReader(const QByteArray &bytes, const QByteArray &format) : m_bytes(bytes)
    {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        if (!format.isEmpty()) {
            m_reader.setFormat(format);
            m_reader.setAutoDetectImageFormat(false);
        }
        m_reader.setAllocationLimit(int(PictureLimits::largestImageBytes / (1024 * 1024)));
    }
    QImageReader &operator*() { return m_reader; }
    QImageReader *operator->() { return &m_reader; }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};

bool declaresTooMuch(QSize own)
{
    return own.isValid() && !PictureLimits::fitsImageLimit(own.width(), own.height());
}

// libjpeg decodes every photograph, at a fraction of its size when it is shown smaller, with its
// memory capped; Qt's reader only reads its header for the size and the EXIF orientation.
DecodedPicture readJpeg(const QByteArray &bytes, QSize decodeSize)
{
    LimitedReader header(bytes, "jpeg");
    const QSize own = header->size();
    if (declaresTooMuch(own))
        return {{}, tooLarge()};
    const QImageIOHandler::Transformations transformation = header->transformation();
    QSize stored = decodeSize;
    if (transformation & QImageIOHandler::TransformationRotate90)
        stored.transpose();
    const QImage decoded = decodeScaledJpeg(bytes, stored);
    if (decoded.isNull())
        return {{}, u"рисунок JPEG повреждён"_s};
    if (!decodeSize.isValid())
        return {oriented(decoded, transformation), {}};
    return {oriented(decoded.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                     transformation),
            {}};
}

DecodedPicture readRaster(const QByteArray &bytes, const QByteArray &format, QSize decodeSize)
{
    LimitedReader reader(bytes, format);
    reader->setAutoTransform(true);
    if (declaresTooMuch(reader->size()))
        return {{}, tooLarge()};
    if (decodeSize.isValid())
        reader->setScaledSize(decodeSize);
    QImage image = reader->read();
    if (image.isNull())
        return {{}, reader->errorString()};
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

DecodedPicture drawMetafile(QByteArray bytes, bool enhanced, QSize decodeSize)
{
    const QString refusal = enhanced ? checkEnhancedMetafile(bytes) : checkWindowsMetafile(bytes);
    if (!refusal.isEmpty())
        return {{}, refusal};
    const MetafileSvg svg = enhanced ? enhancedMetafileToSvg(bytes) : windowsMetafileToSvg(bytes);
    if (!svg.error.isEmpty())
        return {{}, svg.error};
    QSvgRenderer renderer(svg.svg);
    const QSize size = decodeSize.isValid() ? decodeSize : drawnSize(renderer.defaultSize());
    if (!renderer.isValid() || size.isEmpty())
        return {{}, u"рисунок повреждён"_s};
    if (!PictureLimits::fitsImageLimit(size.width(), size.height()))
        return {{}, tooLarge()};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {{}, tooLarge()};
    // Metafiles are drawn on white paper; what they leave undrawn stays white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return {image, {}};
}

// Qt's name of a raster kind; a null one for the metafiles.
QByteArray rasterFormat(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return "bmp";
    case PictureKind::Icon:
        return "ico";
    case PictureKind::Jpeg:
        return "jpeg";
    case PictureKind::AnyRaster:
        return "";
    case PictureKind::WindowsMetafile:
    case PictureKind::EnhancedMetafile:
        break;
    }
    return {};
}

} // namespace

std::optional<PictureKind> pictureKindOfFile(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"bmp")
        return PictureKind::Bitmap;
    if (extension == u"ico")
        return PictureKind::Icon;
    if (extension == u"jpg" || extension == u"jpeg")
        return PictureKind::Jpeg;
    if (extension == u"wmf")
        return PictureKind::WindowsMetafile;
    if (extension == u"emf")
        return PictureKind::EnhancedMetafile;
    return std::nullopt;
}

DecodedPicture decodePicture(const QByteArray &bytes, PictureKind kind, QSize decodeSize)
{
    if (decodeSize.isValid() &&
        !PictureLimits::fitsImageLimit(decodeSize.width(), decodeSize.height()))
        return {{}, tooLarge()};
    switch (kind) {
    case PictureKind::Jpeg:
        return readJpeg(bytes, decodeSize);
    case PictureKind::WindowsMetafile:
        return drawMetafile(bytes, false, decodeSize);
    case PictureKind::EnhancedMetafile:
        return drawMetafile(bytes, true, decodeSize);
    case PictureKind::Bitmap:
    case PictureKind::Icon:
    case PictureKind::AnyRaster:
        break;
    }
    return readRaster(bytes, rasterFormat(kind), decodeSize);
}

DecodedPicture decodePictureWithin(const QByteArray &bytes, PictureKind kind, QSize box)
{
    // A raster's header gives its size, so a large photograph is decoded at the box's size;
    // a metafile knows its size only once drawn.
    QSize own;
    if (const QByteArray format = rasterFormat(kind); !format.isNull()) {
        LimitedReader header(bytes, format);
        own = header->size();
        if (header->transformation() & QImageIOHandler::TransformationRotate90)
            own.transpose();
    }
    if (own.isValid() && !own.isEmpty()) {
        const QSize fitted = own.boundedTo(box) == own ? own : own.scaled(box, Qt::KeepAspectRatio);
        return decodePicture(bytes, kind, fitted.expandedTo(QSize(1, 1)));
    }
    DecodedPicture picture = decodePicture(bytes, kind);
    if (!picture.image.isNull() && picture.image.size().boundedTo(box) != picture.image.size())
        picture.image = picture.image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}
