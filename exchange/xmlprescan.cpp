/*
 * Walks the raw bytes from one "<" to the next: comments, CDATA sections, processing instructions,
 * declarations and end tags are stepped over, and the attributes of a start tag are counted. The
 * first tag over the limit ends the walk with a message that names its line.
 */
#include "exchange/xmlprescan.h"

namespace {

using namespace Qt::StringLiterals;

// The index just past the first end after from, or the size when there is none.
qsizetype pastEnd(QByteArrayView xml, qsizetype from, QByteArrayView end)
{
    const qsizetype found = xml.indexOf(end, from);
    // An unclosed construct gives the size, so the caller's next search finds no "<" and its loop
    // ends.
    return found < 0 ? xml.size() : found + end.size();
}

// Counts the "=" of a start tag outside its quoted values; at is just past its "<".
qsizetype pastStartTag(QByteArrayView xml, qsizetype at, int &attributes)
{
    attributes = 0;
    while (at < xml.size()) {
        const char c = xml[at];
        if (c == '>')
            return at + 1;
        if (c == '"' || c == '\'') {
            // Without this jump a ">" inside a value would end the tag early: a="x>y=z" b='1' has
            // two attributes, not one.
            at = pastEnd(xml, at + 1, QByteArrayView(&c, 1));
            continue;
        }
        if (c == '=')
            ++attributes;
        ++at;
    }
    return at;
}

} // namespace

namespace Exchange {

QString refusedBeforeParsing(QByteArrayView xml)
{
    qsizetype at = 0;
    while ((at = xml.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = xml.sliced(at);
        // Comments and CDATA sections also begin with "<!", so they are tested before it: a ">"
        // inside them is not their end.
        if (rest.startsWith("<!--")) {
            at = pastEnd(xml, at + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = pastEnd(xml, at + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            at = pastEnd(xml, at + 2, "?>");
        } else if (rest.startsWith("<!") || rest.startsWith("</")) {
            at = pastEnd(xml, at + 2, ">");
        } else {
            int attributes = 0;
            const qsizetype end = pastStartTag(xml, at + 1, attributes);
            if (attributes > MaxXmlAttributes) {
                const qsizetype line = xml.first(at).count('\n') + 1;
                return u"line %1: an element with %2 attributes; no Moodle quiz has more than %3"_s
                    .arg(line)
                    .arg(attributes)
                    .arg(MaxXmlAttributes);
            }
            at = end;
        }
    }
    return {};
}

} // namespace Exchange
