#include "platform/metafilechecks.h"

#include "platform/picturelimits.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

QString damaged()
{
    return u"рисунок повреждён или это не метафайл"_s;
}

QString tooLarge()
{
    return u"рисунок слишком велик"_s;
}

class LittleEndian
{
public:
    explicit LittleEndian(const QByteArray &bytes) : m_bytes(bytes) {}
    bool has(qint64 at, qint64 size) const
    {
        return at >= 0 && size >= 0 && at <= m_bytes.size() && size <= m_bytes.size() - at;
    }
    quint16 u16(qint64 at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + at); }
    qint32 i32(qint64 at) const { return qFromLittleEndian<qint32>(m_bytes.constData() + at); }

private:
    const QByteArray &m_bytes;
};

// Whether a bitmap may be stored top row first, with a negative height: libwmf takes that
// height for a huge one.
enum class TopDown { Refused, Allowed };

// A device-independent bitmap's header, wherever a record holds one: its two sizes decide what
// the library allocates, and a header of no known size or of no pixels sends libwmf round in
// circles.
QString bitmapRefusal(const LittleEndian &data, qint64 at, qint64 end, TopDown topDown)
{
    if (!data.has(at, 4) || at + 4 > end)
        return {};
    const quint32 headerSize = data.u32(at);
    qint64 width = 0;
    qint64 height = 0;
    if (headerSize == 12 && at + 12 <= end) {
        width = data.u16(at + 4);
        height = data.u16(at + 6);
    } else if ((headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
                headerSize == 124) &&
               at + headerSize <= end) {
        width = data.i32(at + 4);
        height = data.i32(at + 8);
        if (height < 0 && topDown == TopDown::Allowed)
            height = -height;
        // The colour table lies in the record too; a count beyond it is memory asked for nothing.
        if (qint64(data.u32(at + 32)) > (end - at - headerSize) / 4)
            return damaged();
    } else {
        return damaged();
    }
    if (width <= 0 || height <= 0)
        return damaged();
    return PictureLimits::fitsImageLimit(width, height) ? QString() : tooLarge();
}

// Where a Windows metafile record's bitmap starts, counted from its first parameter; the
// records of the same functions without a bitmap are a word shorter than their parameters.
qint64 windowsBitmapParameters(quint16 function)
{
    switch (function) {
    case 0x0940: // META_DIBBITBLT
        return 16;
    case 0x0B41: // META_DIBSTRETCHBLT
        return 20;
    case 0x0F43: // META_STRETCHDIB
        return 22;
    case 0x0D33: // META_SETDIBTODEV
        return 18;
    case 0x0142: // META_DIBCREATEPATTERNBRUSH
        return 4;
    default:
        return -1;
    }
}

// Where an enhanced metafile record keeps the offset of its bitmap's header.
qint64 enhancedBitmapOffsetField(quint32 type)
{
    switch (type) {
    case 76:  // EMR_BITBLT
    case 77:  // EMR_STRETCHBLT
    case 78:  // EMR_MASKBLT
    case 114: // EMR_ALPHABLEND
    case 116: // EMR_TRANSPARENTBLT
        return 84;
    case 79: // EMR_PLGBLT
        return 100;
    case 80: // EMR_SETDIBITSTODEVICE
    case 81: // EMR_STRETCHDIBITS
        return 48;
    case 93: // EMR_CREATEMONOBRUSH
    case 94: // EMR_CREATEDIBPATTERNBRUSHPT
        return 16;
    default:
        return -1;
    }
}

} // namespace

QString checkWindowsMetafile(QByteArray &bytes)
{
    const LittleEndian data(bytes);
    constexpr quint32 placeableKey = 0x9AC6CDD7;
    constexpr qint64 placeableSize = 22;
    constexpr qint64 headerSize = 18;
    const qint64 start = data.has(0, 4) && data.u32(0) == placeableKey ? placeableSize : 0;
    if (!data.has(start, headerSize))
        return damaged();
    quint32 largestRecord = 3;
    qint64 at = start + headerSize;
    while (data.has(at, 6)) {
        const quint32 words = data.u32(at);
        const quint16 function = data.u16(at + 4);
        // A record shorter than its own size and function would be read again and again.
        if (words < 3 || !data.has(at, qint64(words) * 2))
            return damaged();
        largestRecord = std::max(largestRecord, words);
        if (function == 0) // META_EOF
            break;
        const qint64 end = at + qint64(words) * 2;
        const qint64 parameters = windowsBitmapParameters(function);
        if (parameters >= 0) {
            if (QString refusal = bitmapRefusal(data, at + 6 + parameters, end, TopDown::Refused);
                !refusal.isEmpty())
                return refusal;
        }
        at = end;
    }
    qToLittleEndian(largestRecord, bytes.data() + start + 12);
    return {};
}

// The description of the header, and the strings and spacings of the text records, are read by
// the count the record gives: they must lie inside it.
bool textsInside(const LittleEndian &data, quint32 type, qint64 at, qint64 end)
{
    const auto inside = [&](qint64 field, qint64 countField, qint64 unit) {
        if (at + field + 4 > end || at + countField + 4 > end)
            return false;
        const qint64 offset = data.u32(at + field);
        const qint64 count = data.u32(at + countField);
        return count == 0 || (offset <= end - at && count <= (end - at - offset) / unit);
    };
    switch (type) {
    case 1: // EMR_HEADER: nDescription, offDescription
        return end - at < 72 || inside(68, 64, 2);
    case 83: // EMR_EXTTEXTOUTA: Chars, offString, offDx
    case 84: // EMR_EXTTEXTOUTW
        return inside(48, 44, type == 83 ? 1 : 2) && inside(72, 44, 4);
    default:
        return true;
    }
}

QString checkEnhancedMetafile(const QByteArray &bytes)
{
    const LittleEndian data(bytes);
    qint64 at = 0;
    while (data.has(at, 8)) {
        const quint32 type = data.u32(at);
        const quint32 size = data.u32(at + 4);
        if (size < 8 || size % 4 != 0 || !data.has(at, size))
            return damaged();
        const qint64 end = at + size;
        if (!textsInside(data, type, at, end))
            return damaged();
        // A record that copies no bitmap says so with a bitmap of no bytes.
        if (const qint64 field = enhancedBitmapOffsetField(type);
            field >= 0 && at + field + 8 <= end && data.u32(at + field + 4) != 0) {
            if (QString refusal =
                    bitmapRefusal(data, at + data.u32(at + field), end, TopDown::Allowed);
                !refusal.isEmpty())
                return refusal;
        }
        if (type == 14) // EMR_EOF
            break;
        at = end;
    }
    return {};
}
