#pragma once

#include "platform/picturedecoder.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

// A picture of a question, or why it cannot be shown.
struct LoadedPicture
{
    QImage image;
    // Empty when the picture loaded.
    QString error;

    bool isLoaded() const { return !image.isNull(); }
};

// Loads a picture of the kinds a question may hold, chosen by the file's extension as the
// test-running program chooses: bitmaps (.bmp), icons (.ico), JPEG images (.jpg, .jpeg),
// Windows metafiles (.wmf) and enhanced metafiles (.emf). The picture helper decodes it, so a
// picture that crashes or exhausts its decoder is one that will not open. With a valid
// decodeSize the picture comes back stretched to exactly that size, and a large photograph
// is decoded at that size, never at its full one; otherwise it comes back at its own size.
LoadedPicture loadPicture(PictureDecoder &decoder, const QString &path, QSize decodeSize = {});
// The same through the helper beside the program, waiting for it.
LoadedPicture loadPicture(const QString &path, QSize decodeSize = {});
// Picture bytes of any kind Qt reads (a photograph's own JPEG bytes), at their own size or
// stretched to decodeSize, through the helper beside the program, waiting for it; a null image
// if they will not open.
QImage loadPictureBytes(const QByteArray &bytes, QSize decodeSize = {});
// How a picture meets the size asked for it.
enum class PictureFit {
    // Stretched to exactly that size.
    Stretched,
    // At most that size, in its own proportions and never larger than it is.
    Within,
};
// The same without waiting: done runs later on context's thread, unless context has gone.
void loadPictureLater(PictureDecoder &decoder, const QString &path, QSize size, PictureFit fit,
                      QObject *context, std::function<void(const LoadedPicture &)> done);
