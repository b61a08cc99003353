#pragma once

#include <QtGlobal>

// What decoding one picture may take. A picture that needs more is one that will not open, the
// same as a damaged one.
namespace PictureLimits {

// The most pixel memory one decoded picture may hold, at four bytes a pixel: a photograph of
// 8000 x 8000 pixels still fits.
constexpr qint64 largestImageBytes = 256 * 1024 * 1024;
// A file beyond this is no picture a teacher attaches.
constexpr qint64 largestFileBytes = 64 * 1024 * 1024;
// What libjpeg may allocate for one decode: a progressive photograph keeps coefficients for
// every pixel, about six bytes each, however small it is shown.
constexpr long largestJpegWorkBytes = 512L * 1024 * 1024;
// The decoding process's address space; it ends the decode rather than the editor's memory.
constexpr qint64 helperAddressSpace = 1024LL * 1024 * 1024;
// A decode that works the processor longer is stopped; a usual photograph takes a tenth of a
// second.
constexpr int helperProcessorSeconds = 5;
// A decode that takes longer by the clock is killed. Well above the processor's limit, so that a
// machine busy with other work does not take a picture for one that will not open.
constexpr int helperMilliseconds = 10000;

// Whether a picture that declares this size may be decoded at all.
constexpr bool fitsImageLimit(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= largestImageBytes / 4 / height;
}

} // namespace PictureLimits
