/*
 * Turns a picture file or picture bytes into a QImage by way of a PictureDecoder. A path is first
 * checked for an existing file and a known extension, then the decoder is asked for raw pixels,
 * which are copied into an image or replaced by a refusal message. The waiting and the later
 * loading of a path share these steps, so a failure is worded alike in both.
 */
#include "platform/pictureloader.h"

#include "platform/picturehelper.h"

#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

LoadedPicture refused(const QString &path, const QString &reason)
{
    return {QImage(), PictureHelper::refusal(path, reason)};
}

// What is refused before any helper starts.
std::optional<LoadedPicture> refusedAtOnce(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(path, u"файл не найден"_s);
    static const QStringList kinds{u"bmp"_s, u"ico"_s, u"jpg"_s, u"jpeg"_s, u"wmf"_s, u"emf"_s};
    // The suffix is what follows the last dot, compared in lower case: "a.b.JPG" passes as "jpg".
    if (!kinds.contains(info.suffix().toLower()))
        return refused(path, u"неизвестное расширение файла рисунка (.%1)"_s.arg(info.suffix()));
    return std::nullopt;
}

// The helper's pixels as an image; a null one when there is no memory for it.
QImage imageOf(const HelperPicture &answer)
{
    // The answer holds its rows without gaps, four bytes a pixel, so at width 100 row 3 starts at
    // byte 1200. An image that could not be allocated has height 0, and the loop then copies
    // nothing.
    QImage image(answer.size, QImage::Format_ARGB32_Premultiplied);
    const qsizetype row = qsizetype(answer.size.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), answer.bytes.constData() + y * row, size_t(row));
    return image;
}

LoadedPicture shown(const QString &path, const HelperPicture &answer)
{
    if (!answer.isDecoded())
        return refused(path, answer.reason);
    QImage image = imageOf(answer);
    if (image.isNull())
        return refused(path, u"недостаточно памяти"_s);
    return {image, {}};
}

PictureRequest pixelsOf(const QString &path, QSize decodeSize)
{
    return {path, {}, decodeSize, PictureOutput::Pixels};
}

} // namespace

LoadedPicture loadPicture(PictureDecoder &decoder, const QString &path, QSize decodeSize)
{
    if (std::optional<LoadedPicture> refusal = refusedAtOnce(path))
        return *refusal;
    return shown(path, decoder.decode(pixelsOf(path, decodeSize)));
}

LoadedPicture loadPicture(const QString &path, QSize decodeSize)
{
    HelperPictureDecoder decoder;
    return loadPicture(decoder, path, decodeSize);
}

QImage loadPictureBytes(const QByteArray &bytes, QSize decodeSize)
{
    HelperPictureDecoder decoder;
    // With an empty path, the helper gets the bytes on its standard input. No extension is checked
    // here, and the reason for a failure is dropped.
    const HelperPicture answer = decoder.decode({{}, bytes, decodeSize, PictureOutput::Pixels});
    return answer.isDecoded() ? imageOf(answer) : QImage();
}

void loadPictureLater(PictureDecoder &decoder, const QString &path, QSize size, PictureFit fit,
                      QObject *context, std::function<void(const LoadedPicture &)> done)
{
    if (std::optional<LoadedPicture> refusal = refusedAtOnce(path)) {
        // Later all the same, so that callers see one order of events.
        QTimer::singleShot(0, context, [done, refusal = *refusal] { done(refusal); });
        return;
    }
    PictureRequest request = pixelsOf(path, size);
    request.within = fit == PictureFit::Within;
    // The path is captured by value because the answer arrives after this call has returned.
    decoder.decodeLater(request, context,
                        [done, path](const HelperPicture &answer) { done(shown(path, answer)); });
}
