#pragma once

#include <QByteArray>
#include <QString>

// What the metafile libraries are never handed: records that run past the file, and bitmaps
// inside a metafile whose declared size is beyond the picture limit (they would take that much
// memory before a pixel is drawn). Each returns why the file is refused, or an empty string.

// Also sets the header's largest-record size to the largest record there is, since libwmf
// allocates what the header claims.
QString checkWindowsMetafile(QByteArray &bytes);
QString checkEnhancedMetafile(const QByteArray &bytes);
