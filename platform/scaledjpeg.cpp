#include "platform/scaledjpeg.h"

#include "platform/picturelimits.h"

#include <QtGlobal>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE rgb32ColorSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE rgb32ColorSpace = JCS_EXT_XRGB;
#endif

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Warnings about damaged data are not the user's business; the picture is shown as far as it
// goes, as Qt's own reader does.
void staySilent(j_common_ptr) {}

// Runs between setjmp and any longjmp: only plain data lives here, and the image is written
// through a pointer whose own value never changes.
bool decode(const QByteArray &bytes, QSize atLeast, QImage *image)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = staySilent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // A progressive image's coefficients take memory by its declared size, whatever the scale.
    info.mem->max_memory_to_use = PictureLimits::largestJpegWorkBytes;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !PictureLimits::fitsImageLimit(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    unsigned denominator = 1;
    while (atLeast.isValid() && denominator < 8 &&
           info.image_width / (denominator * 2) >= unsigned(atLeast.width()) &&
           info.image_height / (denominator * 2) >= unsigned(atLeast.height()))
        denominator *= 2;
    info.scale_num = 1;
    info.scale_denom = denominator;
    info.dct_method = JDCT_ISLOW;
    // Grey, colour and CMYK pictures all come out as the bytes of QImage::Format_RGB32.
    info.out_color_space = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK
                               ? JCS_CMYK
                               : rgb32ColorSpace;
    jpeg_start_decompress(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (info.out_color_space == JCS_CMYK) {
        // Adobe's CMYK JPEGs store the inks inverted, so each byte is already the light left.
        for (int y = 0; y < image->height(); ++y) {
            auto *pixel = reinterpret_cast<QRgb *>(image->scanLine(y));
            const auto *ink = image->constScanLine(y);
            for (int x = 0; x < image->width(); ++x) {
                const int k = ink[4 * x + 3];
                pixel[x] =
                    qRgb(ink[4 * x] * k / 255, ink[4 * x + 1] * k / 255, ink[4 * x + 2] * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage decodeScaledJpeg(const QByteArray &bytes, QSize atLeast)
{
    QImage image;
    if (!decode(bytes, atLeast, &image))
        return {};
    return image;
}
