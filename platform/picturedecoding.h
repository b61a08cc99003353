#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The kinds of picture a question may hold, and any kind Qt reads for pictures that come from
// elsewhere (a Moodle XML file's PNG or GIF).
enum class PictureKind { Bitmap, Icon, Jpeg, WindowsMetafile, EnhancedMetafile, AnyRaster };

// Chosen by the file's extension, as the test-running program chooses; nothing for others.
std::optional<PictureKind> pictureKindOfFile(const QString &path);

struct DecodedPicture
{
    QImage image;
    // Why there is no image; empty when there is.
    QString reason;
};

// Decodes a picture in this process, within the allocation limits of PictureLimits: what the
// picture helper does for the programs, and what the fuzzers drive. Bitmaps, icons and JPEG
// images through Qt's readers and libjpeg, metafiles drawn through SVG. With a valid decodeSize
// the picture comes back stretched to exactly that size, and a large photograph is decoded at
// that size, never at its full one; otherwise it comes back at its own size.
DecodedPicture decodePicture(const QByteArray &bytes, PictureKind kind, QSize decodeSize = {});

// The same at most box's size, in the picture's own proportions, and never larger than it is:
// what a preview shows.
DecodedPicture decodePictureWithin(const QByteArray &bytes, PictureKind kind, QSize box);
