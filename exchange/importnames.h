#pragma once

#include <QString>

#include <optional>

// The names under which embedded files may lie in a test folder.
namespace Exchange {

// The longest file name most file systems take, in bytes of UTF-8 (and so at most as many
// UTF-16 units, as Windows counts them).
inline constexpr qsizetype MaxFileNameBytes = 255;

// A name that an embedded file may have in the test folder: nullopt for a name that is not
// bare (a "/", a "\\", a drive, "." or "..") or holds a control character; otherwise the name
// made safe as an attached file's name is, without trailing dots and blanks, no device, and
// no longer than MaxFileNameBytes.
std::optional<QString> testFolderFileName(const QString &embeddedName);

// The name cut at the end of its stem, its extension kept, to at most maxBytes of UTF-8;
// nullopt when the extension alone leaves no room.
std::optional<QString> shortenedFileName(const QString &name, qsizetype maxBytes);

} // namespace Exchange
