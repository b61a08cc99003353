#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

// What the picture helper is asked to give.
enum class PictureOutput {
    // Rows of premultiplied ARGB32 pixels, for a window to show.
    Pixels,
    // A PNG file.
    Png,
    // A BMP file, transparency on white.
    Bitmap,
};

struct PictureRequest
{
    // A picture file of a test, its kind chosen by its extension...
    QString path;
    // ...or, when there is no path, picture bytes of any kind Qt reads.
    QByteArray bytes;
    // Invalid: the picture at its own size.
    QSize size;
    PictureOutput output = PictureOutput::Pixels;
    // The picture at most size, in its own proportions and never larger than it is, rather
    // than stretched to exactly size.
    bool within = false;
};

struct HelperPicture
{
    // The pixels' rows or the file, as asked.
    QByteArray bytes;
    // The size of the pixels; invalid for a file.
    QSize size;
    // Why there is no picture; empty when there is.
    QString reason;

    bool isDecoded() const { return reason.isEmpty(); }
};

// Decodes pictures away from the program that shows them, so that a picture that crashes, hangs
// or exhausts its decoder is only a picture that will not open.
class PictureDecoder
{
public:
    using Done = std::function<void(const HelperPicture &)>;

    PictureDecoder() = default;
    virtual ~PictureDecoder() = default;
    Q_DISABLE_COPY_MOVE(PictureDecoder)

    // Waits for the picture, at most the helper's time limit.
    virtual HelperPicture decode(const PictureRequest &request) = 0;
    // Returns at once; done runs later on context's thread, unless context has gone by then.
    virtual void decodeLater(const PictureRequest &request, QObject *context, Done done) = 0;
};
