#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The picture conversions of the exchange commands, through Qt's image readers.
namespace Kvz {

std::optional<QByteArray> pictureAsPng(const QString &path, QString &reason);
std::optional<QByteArray> pictureAsBitmap(const QByteArray &picture, QString &reason);

} // namespace Kvz
