#pragma once

#include <QByteArrayView>
#include <QString>

namespace Exchange {

// No element of a Moodle quiz has more than a handful of attributes; Qt's reader takes time
// that grows with the square of an element's attributes, so a hostile file is refused first.
inline constexpr int MaxXmlAttributes = 32;

// Empty, or why the document is refused before it is parsed: an element with more attributes
// than MaxXmlAttributes. One pass over the bytes; whatever else is wrong is left to the parser.
QString refusedBeforeParsing(QByteArrayView xml);

} // namespace Exchange
