#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Exchange {

// Moodle embeds media in base64, so a quiz of a few hundred pictures is tens of megabytes;
// anything beyond this is no quiz that a test could hold.
inline constexpr qint64 MaxQuizFileSize = 128 * 1024 * 1024;

// The whole file if it is a regular file of at most MaxQuizFileSize bytes; nullopt with the
// reason otherwise, before a byte of a pipe or device is read.
std::optional<QByteArray> readQuizFile(const QString &path, QString &reason);

// Whether the bytes are Moodle XML rather than GIFT.
bool looksLikeXml(const QByteArray &quiz);

} // namespace Exchange
