// kvizory-picture: decodes one picture for the editor and kvizory-kvz, in a process of its own,
// so that a picture that crashes its decoder, loops or takes all memory ends only this process.
// The caller limits its time and memory; the command line is in platform/picturehelper.h.
#include "platform/picturedecoding.h"
#include "platform/picturehelper.h"
#include "platform/picturelimits.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

QtMessageHandler defaultMessageHandler = nullptr;

// What Qt remarks while it starts (no runtime folder, ...) is no reason for a refusal; its fatal
// errors still go to the standard error.
void dropRemarks(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        defaultMessageHandler(type, context, message);
}

int refuse(const QString &reason)
{
    std::fputs(reason.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    return PictureHelper::refusedExitCode;
}

struct Input
{
    QByteArray bytes;
    QString reason;
};

// Never more than a picture file may be, whatever the file system says of its size.
Input readInput(const QString &path)
{
    QFile file;
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return {{}, file.errorString()};
    QByteArray bytes = file.read(PictureLimits::largestFileBytes + 1);
    if (bytes.size() > PictureLimits::largestFileBytes)
        return {{}, u"файл слишком велик"_s};
    return {bytes, {}};
}

std::optional<QSize> parsedSize(const QString &text)
{
    if (text.isEmpty())
        return QSize();
    static const QRegularExpression form(u"^([0-9]{1,6})x([0-9]{1,6})$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.isEmpty())
        return std::nullopt;
    return size;
}

bool writeAll(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
               size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

QByteArray pixels(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes(PictureHelper::pixelHeaderBytes +
                         qsizetype(image.width()) * image.height() * 4,
                     Qt::Uninitialized);
    qToLittleEndian(quint32(image.width()), bytes.data());
    qToLittleEndian(quint32(image.height()), bytes.data() + 4);
    char *row = bytes.data() + PictureHelper::pixelHeaderBytes;
    for (int y = 0; y < image.height(); ++y, row += image.width() * 4)
        std::memcpy(row, image.constScanLine(y), size_t(image.width()) * 4);
    return bytes;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

// A bitmap of the test-running program has no transparency: shown on white.
QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    opaque.setDevicePixelRatio(image.devicePixelRatio());
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

// Only a GUI application has fonts, which the texts of metafiles and of pictures of any kind (an
// SVG image) need; a photograph, bitmap or icon is decoded without the 20 ms that its start costs.
void startApplication(std::optional<QCoreApplication> &core, std::optional<QGuiApplication> &gui,
                      PictureKind kind, int &argc, char **argv)
{
    if (kind == PictureKind::Bitmap || kind == PictureKind::Icon || kind == PictureKind::Jpeg) {
        core.emplace(argc, argv);
        return;
    }
    // Never a display to reach.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gui.emplace(argc, argv);
}

// Qt scales a large image on a thread per core, each with its own stack and heap arena; on a
// machine of many cores they spend the whole address space the helper is given, a thread fails to
// start, and the scaling waits for its part for ever. One picture needs no more than one thread.
void keepToOneWorkerThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace

int main(int argc, char *argv[])
{
    defaultMessageHandler = qInstallMessageHandler(dropRemarks);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QCommandLineParser parser;
    parser.addOption({u"output"_s, u"pixels, png or bmp"_s, u"kind"_s, u"pixels"_s});
    parser.addOption({u"size"_s, u"WIDTHxHEIGHT, stretched to it"_s, u"size"_s});
    parser.addOption({u"within"_s, u"WIDTHxHEIGHT, fitted into it"_s, u"size"_s});
    parser.addPositionalArgument(u"file"_s, u"the picture, or - for the standard input"_s);
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    const QStringList files = parser.positionalArguments();
    const QString output = parser.value(u"output"_s);
    const bool within = parser.isSet(u"within"_s);
    const std::optional<QSize> size = parsedSize(parser.value(within ? u"within"_s : u"size"_s));
    if (files.size() != 1 || !size || (within && (parser.isSet(u"size"_s) || !size->isValid())) ||
        (output != u"pixels" && output != u"png" && output != u"bmp"))
        return refuse(u"неверная командная строка"_s);

    const QString &path = files.constFirst();
    const std::optional<PictureKind> kind =
        path == u"-" ? PictureKind::AnyRaster : pictureKindOfFile(path);
    if (!kind)
        return refuse(u"неизвестный вид рисунка"_s);
    std::optional<QCoreApplication> core;
    std::optional<QGuiApplication> gui;
    startApplication(core, gui, *kind, argc, argv);
    keepToOneWorkerThread();
    const Input input = readInput(path);
    if (!input.reason.isEmpty())
        return refuse(input.reason);
    const DecodedPicture picture = within ? decodePictureWithin(input.bytes, *kind, *size)
                                          : decodePicture(input.bytes, *kind, *size);
    if (picture.image.isNull())
        return refuse(picture.reason.isEmpty() ? u"рисунок повреждён"_s : picture.reason);

    QByteArray answer;
    if (output == u"pixels")
        answer = pixels(picture.image);
    else if (output == u"png")
        answer = encoded(picture.image, "PNG");
    else
        answer = encoded(onWhite(picture.image), "BMP");
    if (answer.isEmpty())
        return refuse(u"рисунок не удалось записать"_s);
    return writeAll(answer) ? 0 : 2;
}
