#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The Windows Cyrillic code page 1251: the encoding of every text of a test, in memory and on disk.
namespace Cp1251 {

// Every byte decodes to one character; 0x98, which has no letter, becomes U+0098 so that it
// still round-trips.
QString toUnicode(std::string_view bytes);

// A character the code page cannot hold becomes "?", never SUB (26): the test file reads 26 as
// its end.
std::string fromUnicode(QStringView text);

// The same from UTF-8, as fromUnicode(QString::fromUtf8(utf8)) gives it for well-formed UTF-8,
// without the detour. A byte that starts no well-formed sequence becomes "?".
std::string fromUtf8(std::string_view utf8);
// The same into bytes, whose buffer a caller converting many texts reuses.
void fromUtf8(std::string_view utf8, std::string &bytes);

bool canEncode(QStringView text);

} // namespace Cp1251
