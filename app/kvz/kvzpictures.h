#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The picture conversions of the exchange commands.
namespace Kvz {

// A picture of a test (bitmap, icon, metafile, JPEG) as the editor shows it, as PNG.
std::optional<QByteArray> pictureAsPng(const QString &path, QString &reason);
// Any picture Qt reads (PNG, GIF, ...) as a bitmap, transparency on white, scaled down so that
// neither side is longer than largestSide.
std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, int largestSide,
                                          QString &reason);

} // namespace Kvz
