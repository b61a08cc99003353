#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The picture conversions of the exchange commands.
namespace Kvz {

// A picture of a test (bitmap, icon, metafile, JPEG) as the editor shows it, as PNG.
std::optional<QByteArray> pictureAsPng(const QString &path, QString &reason);
// Any picture Qt reads (PNG, GIF, ...) as a bitmap, transparency on white.
std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, QString &reason);

} // namespace Kvz
