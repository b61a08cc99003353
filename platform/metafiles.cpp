#include "platform/metafiles.h"

#include "platform/cnumericlocale.h"

#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

QString damaged()
{
    return u"рисунок повреждён или это не метафайл"_s;
}

// libwmf's handle, destroyed with everything it allocated on every path.
struct WmfApiDeleter
{
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

// An enhanced metafile starts with its header record: type 1, the signature " EMF" at byte 40
// and the file's size at byte 48. libemf2svg is handed nothing else.
bool looksLikeEnhancedMetafile(const QByteArray &bytes)
{
    constexpr qsizetype headerSize = 88;
    if (bytes.size() < headerSize)
        return false;
    const auto word = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); };
    const quint32 recordSize = word(4);
    return word(0) == 1 && word(40) == 0x464D4520 && recordSize >= headerSize &&
           recordSize <= quint32(bytes.size()) && word(48) <= quint32(bytes.size());
}

} // namespace

MetafileSvg windowsMetafileToSvg(const QByteArray &bytes)
{
    // libwmf prints the SVG's coordinates with printf; Qt reads them with a decimal point.
    const ScopedCNumericLocale pointNumbers;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *created = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None) {
        if (created)
            wmf_api_destroy(created);
        return {{}, u"библиотека метафайлов не запустилась"_s};
    }
    const std::unique_ptr<wmfAPI, WmfApiDeleter> api(created);

    // libwmf reads from the buffer it is given and never writes to it.
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData()));
    wmfD_Rect bounds{};
    if (wmf_mem_open(api.get(), data, static_cast<long>(bytes.size())) != wmf_E_None ||
        wmf_scan(api.get(), 0, &bounds) != wmf_E_None)
        return {{}, damaged()};

    // A placeable metafile says which part of its plane is the picture, margins included; libwmf
    // would crop it to what is drawn. Its device units are points.
    const wmfFile header = api->File;
    if (header && header->placeable && header->pmh && header->pmh->Inch > 0 &&
        header->pmh->Right != header->pmh->Left && header->pmh->Bottom != header->pmh->Top) {
        const float points = 72.0f / header->pmh->Inch;
        bounds.TL.x = std::min(header->pmh->Left, header->pmh->Right) * points;
        bounds.TL.y = std::min(header->pmh->Top, header->pmh->Bottom) * points;
        bounds.BR.x = std::max(header->pmh->Left, header->pmh->Right) * points;
        bounds.BR.y = std::max(header->pmh->Top, header->pmh->Bottom) * points;
    }
    wmf_svg_t *device = WMF_SVG_GetData(api.get());
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api.get(), &width, &height, 96, 96) != wmf_E_None || width == 0 ||
        height == 0)
        return {{}, damaged()};
    device->out = wmf_stream_create(api.get(), nullptr);
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;

    const wmf_error_t played = wmf_play(api.get(), 0, &bounds);
    char *svg = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api.get(), device->out, &svg, &length);
    device->out = nullptr;
    wmf_mem_close(api.get());
    if (played != wmf_E_None || !svg || length == 0)
        return {{}, damaged()};
    // The stream's memory belongs to the handle and goes with it.
    return {QByteArray(svg, static_cast<qsizetype>(length)), {}};
}

MetafileSvg enhancedMetafileToSvg(const QByteArray &bytes)
{
    if (!looksLikeEnhancedMetafile(bytes))
        return {{}, damaged()};
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    options.emfplus = true;
    // libemf2svg reads the buffer it is given; it takes no const only by its C heritage.
    QByteArray input = bytes;
    // libemf2svg prints the SVG's coordinates with printf; Qt reads them with a decimal point.
    const ScopedCNumericLocale pointNumbers;
    char *svg = nullptr;
    size_t length = 0;
    const int converted =
        emf2svg(input.data(), static_cast<size_t>(input.size()), &svg, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (!converted || !svg || length == 0)
        return {{}, damaged()};
    return {QByteArray(svg, static_cast<qsizetype>(length)), {}};
}
