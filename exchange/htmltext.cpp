/*
 * Turns HTML into the plain text a browser would show, together with the embedded files it refers
 * to, and turns plain text back into HTML. readHtml walks the source once by index: parseTag and
 * parseEntity each give the index past what they took, or nothing, and then the character counts
 * as ordinary text. What is shown goes into one PlainTextBuilder, which holds blanks and block
 * breaks back until a shown character follows, so that runs of them collapse. plainTextToHtml goes
 * the other way and shares no state with the reader.
 */
#include "exchange/htmltext.h"

#include <QUrl>

#include <optional>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

// Compared with its case; embeddedFileReference takes it off, so the references that leave here
// begin with a folder or a file name.
constexpr QStringView pluginFilePrefix = u"@@PLUGINFILE@@";

// One UTF-16 unit is enough for the character, as the whole table lies below U+10000.
struct NamedEntity
{
    // Without "&" and ";". Case matters: "delta" and "Delta" are two letters.
    QStringView name;
    char16_t character;
};

// The entities that Moodle's editors and hand-written quizzes use; an unknown one stays as text.
constexpr NamedEntity namedEntities[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},
    {u"apos", u'\''},    {u"nbsp", 0x00A0},   {u"laquo", 0x00AB},  {u"raquo", 0x00BB},
    {u"ldquo", 0x201C},  {u"rdquo", 0x201D},  {u"bdquo", 0x201E},  {u"lsquo", 0x2018},
    {u"rsquo", 0x2019},  {u"sbquo", 0x201A},  {u"ndash", 0x2013},  {u"mdash", 0x2014},
    {u"hellip", 0x2026}, {u"bull", 0x2022},   {u"middot", 0x00B7}, {u"copy", 0x00A9},
    {u"reg", 0x00AE},    {u"trade", 0x2122},  {u"deg", 0x00B0},    {u"plusmn", 0x00B1},
    {u"times", 0x00D7},  {u"divide", 0x00F7}, {u"minus", 0x2212},  {u"le", 0x2264},
    {u"ge", 0x2265},     {u"ne", 0x2260},     {u"asymp", 0x2248},  {u"infin", 0x221E},
    {u"radic", 0x221A},  {u"sup2", 0x00B2},   {u"sup3", 0x00B3},   {u"frac12", 0x00BD},
    {u"frac14", 0x00BC}, {u"frac34", 0x00BE}, {u"micro", 0x00B5},  {u"sect", 0x00A7},
    {u"para", 0x00B6},   {u"euro", 0x20AC},   {u"numero", 0x2116}, {u"larr", 0x2190},
    {u"rarr", 0x2192},   {u"uarr", 0x2191},   {u"darr", 0x2193},   {u"alpha", 0x03B1},
    {u"beta", 0x03B2},   {u"gamma", 0x03B3},  {u"delta", 0x03B4},  {u"pi", 0x03C0},
    {u"sigma", 0x03C3},  {u"omega", 0x03C9},  {u"Delta", 0x0394},  {u"Omega", 0x03A9},
    {u"shy", 0x00AD},    {u"ensp", 0x2002},   {u"emsp", 0x2003},   {u"thinsp", 0x2009},
};

// In lower case, as parseTag gives its names. The start and the end of such an element both mark a
// line boundary; br, td and th are handled apart in readHtml.
constexpr QStringView blockElements[] = {
    u"p",      u"div",    u"li",         u"ul",         u"ol",      u"dl",      u"dt",
    u"dd",     u"table",  u"tr",         u"h1",         u"h2",      u"h3",      u"h4",
    u"h5",     u"h6",     u"blockquote", u"pre",        u"hr",      u"section", u"article",
    u"header", u"footer", u"figure",     u"figcaption", u"address", u"center",
};

// Attributes by which an element shows or links a file.
constexpr std::pair<QStringView, QStringView> fileAttributes[] = {
    {u"img", u"src"},   {u"a", u"href"},    {u"source", u"src"},  {u"audio", u"src"},
    {u"video", u"src"}, {u"embed", u"src"}, {u"object", u"data"},
};

// U+00A0 is not among these, so a hard blank in the source does not collapse: it goes to literal()
// and is kept as a blank.
bool isHtmlBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// QChar::isLetter would take Cyrillic and other letters too, and a "<" before one of those has to
// stay text.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// Names and attribute keys are in lower case; values stand as in the source, with their entities
// not decoded.
struct Tag
{
    QString name;
    bool closing = false;
    QList<std::pair<QString, QString>> attributes;
    // Index just past the tag.
    qsizetype end = 0;

    // The first of several attributes with the same key wins, as in a browser. A missing attribute
    // and one without a value both give an empty string.
    QString attribute(QStringView key) const
    {
        for (const auto &[name, value] : attributes) {
            if (name == key)
                return value;
        }
        return {};
    }
};

// The tag that opens at html[at], which is "<". Nullopt: a "<" that a browser shows as text.
std::optional<Tag> parseTag(QStringView html, qsizetype at)
{
    Tag tag;
    qsizetype i = at + 1;
    if (i < html.size() && html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    // Keeps the "<" of "a < b" and of "x <3" as text.
    if (i >= html.size() || !isAsciiLetter(html[i]))
        return std::nullopt;
    const qsizetype nameStart = i;
    // The name ends at the first character that is no letter or digit: "<o:p>" gives the name "o",
    // and ":p" is then read as an attribute key.
    while (i < html.size() && isAsciiLetterOrDigit(html[i]))
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart).toString().toLower();

    // Each round takes one attribute. A "/" is passed over like a blank, so "<br/>" gives "br"
    // without attributes.
    while (i < html.size()) {
        while (i < html.size() && (isHtmlBlank(html[i]) || html[i] == u'/'))
            ++i;
        if (i >= html.size())
            break;
        if (html[i] == u'>') {
            tag.end = i + 1;
            return tag;
        }
        const qsizetype keyStart = i;
        while (i < html.size() && !isHtmlBlank(html[i]) && html[i] != u'=' && html[i] != u'>' &&
               html[i] != u'/')
            ++i;
        // Only a "=" where a key should start gets here. Without the step past it the loop would
        // stand still for ever.
        if (i == keyStart) {
            ++i;
            continue;
        }
        QString key = html.sliced(keyStart, i - keyStart).toString().toLower();
        while (i < html.size() && isHtmlBlank(html[i]))
            ++i;
        // Stays empty for a key without "=", such as "controls"; the next character then starts
        // the next key.
        QString value;
        if (i < html.size() && html[i] == u'=') {
            ++i;
            while (i < html.size() && isHtmlBlank(html[i]))
                ++i;
            if (i < html.size() && (html[i] == u'"' || html[i] == u'\'')) {
                const QChar quote = html[i++];
                const qsizetype valueStart = i;
                // Between quotes a ">" or a blank belongs to the value. A quote that is never
                // closed runs to the end of the text.
                while (i < html.size() && html[i] != quote)
                    ++i;
                value = html.sliced(valueStart, i - valueStart).toString();
                if (i < html.size())
                    ++i;
            } else {
                const qsizetype valueStart = i;
                // Unlike a key, an unquoted value does not end at "/", so that href=a/b stays
                // whole.
                while (i < html.size() && !isHtmlBlank(html[i]) && html[i] != u'>')
                    ++i;
                value = html.sliced(valueStart, i - valueStart).toString();
            }
        }
        tag.attributes.append({std::move(key), std::move(value)});
    }
    // A tag that never closes takes the rest of the text, as in a browser.
    tag.end = html.size();
    return tag;
}

// The character of the entity at html[at], which is "&", and the index past it.
std::optional<std::pair<char32_t, qsizetype>> parseEntity(QStringView html, qsizetype at)
{
    // Counts the "&" and the ";", which leaves 10 characters between them. The bound keeps an "&"
    // in running text from being paired with a semicolon far behind it.
    constexpr qsizetype longestEntity = 12;
    const qsizetype semicolon = html.sliced(at).left(longestEntity).indexOf(u';');
    // Covers both no semicolon (-1) and nothing between the two signs (1).
    if (semicolon < 2)
        return std::nullopt;
    const QStringView body = html.sliced(at + 1, semicolon - 1);
    const qsizetype end = at + semicolon + 1;
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        bool ok = false;
        // "&#65;" has the body "#65" and reads "65" in base 10; "&#x41;" reads "41" in base 16,
        // which is 65 too. No digits at all make toUInt fail, and the source stays as text.
        const uint code = body.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return std::nullopt;
        // Zero, a surrogate or a number past the end of Unicode is still an entity, as in a
        // browser, but shows the replacement character.
        const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        return std::pair{valid ? char32_t(code) : char32_t(0xFFFD), end};
    }
    for (const NamedEntity &entity : namedEntities) {
        if (entity.name == body)
            return std::pair{char32_t(entity.character), end};
    }
    return std::nullopt;
}

// "@@PLUGINFILE@@/sub/a%20b.png?time=1" gives "sub/a b.png"; a reference to anything else
// gives nothing.
QString embeddedFileReference(const QString &url)
{
    if (!url.startsWith(pluginFilePrefix))
        return {};
    QString path = url.sliced(pluginFilePrefix.size());
    // Cut before decoding: "a%23b.png#x" gives "a#b.png", whereas decoding first would cut the
    // name at its own "#".
    for (const QChar end : {u'?', u'#'}) {
        const qsizetype at = path.indexOf(end);
        if (at >= 0)
            path.truncate(at);
    }
    path = QUrl::fromPercentEncoding(path.toUtf8());
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

// Collects the plain text as a browser lays it out: blanks collapse, blocks start new lines.
class PlainTextBuilder final
{
public:
    // Where the text stood, to take back what came after it.
    struct Mark
    {
        // The pending flags belong to the position as much as the size does: text.size() alone
        // would not tell that a blank is still owed.
        qsizetype size = 0;
        bool pendingBlank = false;
        bool pendingLineBreak = false;
    };

    Mark mark() const { return {m_text.size(), m_pendingBlank, m_pendingLineBreak}; }

    // A view into m_text, good only until the text changes.
    QStringView since(const Mark &mark) const { return QStringView(m_text).sliced(mark.size); }

    // The mark must come from this builder, and the text must not have become shorter than it
    // since.
    void rewind(const Mark &mark)
    {
        m_text.truncate(mark.size);
        m_pendingBlank = mark.pendingBlank;
        m_pendingLineBreak = mark.pendingLineBreak;
    }

    // Only noted here. literal() writes one blank for a whole run of them, and none at the start
    // of a line.
    void blank() { m_pendingBlank = true; }

    // Nested or adjoining blocks ask for the same single line end, and the blank before it is
    // dropped: "<p>a </p><p>b</p>" gives "a", a line end and "b".
    void blockBoundary()
    {
        m_pendingLineBreak = true;
        m_pendingBlank = false;
    }

    // Written at once, not held back, so that two <br> in a row leave an empty line. The break
    // owed by an earlier block has to go in first, or it would be lost in this one.
    void lineBreak()
    {
        flushLineBreak();
        m_pendingBlank = false;
        m_text += u'\n';
    }

    // A character that is shown as it stands, also a blank from an entity.
    void literal(char32_t c)
    {
        // A line end gets here from inside <pre> or from an entity such as "&#10;".
        if (c == u'\n') {
            lineBreak();
            return;
        }
        if (c == u'\r')
            return;
        // Hard blanks become ordinary ones but are written even at a line start, so an indent made
        // of them survives. A tab stays a tab.
        if (c == 0x00A0 || (c < 32 && c != u'\t'))
            c = u' ';
        // Has to come before the test of atLineStart(): once the line end is written, the blank
        // between two blocks is dropped rather than put at the start of the new line.
        flushLineBreak();
        if (m_pendingBlank && !atLineStart())
            m_text += u' ';
        m_pendingBlank = false;
        if (QChar::requiresSurrogates(c)) {
            m_text += QChar(QChar::highSurrogate(c));
            m_text += QChar(QChar::lowSurrogate(c));
        } else {
            m_text += QChar(char16_t(c));
        }
    }

    // To be called once, last, as it moves the text out. Breaks and blanks still pending are never
    // written, and the line ends that closing <br> elements left are taken off.
    QString finish()
    {
        while (m_text.endsWith(u'\n'))
            m_text.chop(1);
        return std::move(m_text);
    }

private:
    bool atLineStart() const { return m_text.isEmpty() || m_text.endsWith(u'\n'); }

    // Writes nothing at a line start, so a block that opens the text or follows a <br> adds no
    // empty line.
    void flushLineBreak()
    {
        if (m_pendingLineBreak && !atLineStart())
            m_text += u'\n';
        m_pendingLineBreak = false;
    }

    QString m_text;
    // What is owed before the next shown character. Both can be set at once; the line break then
    // wins.
    bool m_pendingBlank = false;
    bool m_pendingLineBreak = false;
};

bool isBlockElement(QStringView name)
{
    for (const QStringView block : blockElements) {
        if (block == name)
            return true;
    }
    return false;
}

// Only the attribute that belongs to the element counts, and a link to anything but an embedded
// file gives an empty string.
QString fileReferenceOf(const Tag &tag)
{
    for (const auto &[element, attribute] : fileAttributes) {
        if (element == tag.name)
            return embeddedFileReference(tag.attribute(attribute));
    }
    return {};
}

// Without the needle the rest of the text is taken, so an unclosed comment or script hides all
// that follows it.
qsizetype indexPastCaseInsensitive(QStringView html, qsizetype from, QStringView needle)
{
    const qsizetype found = html.indexOf(needle, from, Qt::CaseInsensitive);
    return found < 0 ? html.size() : found + needle.size();
}

} // namespace

namespace Exchange {

HtmlContent readHtml(QStringView html, LineEnds lineEnds)
{
    HtmlContent content;
    PlainTextBuilder text;
    // How many <pre> elements are open; above zero, blanks and line ends are kept as they stand.
    int preformatted = 0;
    // A link to an embedded file whose words are only the file's name says nothing the file
    // does not, and the file travels on its own; other words of such a link stay.
    std::optional<std::pair<PlainTextBuilder::Mark, QString>> fileLink;

    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            // Tested before the general "<!" below, which would end a comment at the first ">"
            // inside it.
            if (html.sliced(i).startsWith(u"<!--")) {
                i = indexPastCaseInsensitive(html, i + 4, u"-->");
                continue;
            }
            if (i + 1 < html.size() && (html[i + 1] == u'!' || html[i + 1] == u'?')) {
                i = indexPastCaseInsensitive(html, i, u">");
                continue;
            }
            if (const std::optional<Tag> tag = parseTag(html, i)) {
                i = tag->end;
                // What stands inside is code and not text, and a "<" in it opens no tag, so the
                // search goes straight for the end tag.
                if (!tag->closing && (tag->name == u"script" || tag->name == u"style")) {
                    i = indexPastCaseInsensitive(html, i, QString(u"</"_s + tag->name));
                    i = indexPastCaseInsensitive(html, i, u">");
                    continue;
                }
                const QString reference = tag->closing ? QString() : fileReferenceOf(*tag);
                if (!reference.isEmpty())
                    content.fileReferences.append(reference);
                if (tag->name == u"a") {
                    // "See <a href="@@PLUGINFILE@@/sub/pic.png">pic.png</a>" leaves "See", as the
                    // words equal the last part of "sub/pic.png". The words are trimmed because
                    // the blank owed before the link is written after the mark.
                    if (tag->closing && fileLink &&
                        text.since(fileLink->first).trimmed() == fileLink->second)
                        text.rewind(fileLink->first);
                    // Links do not nest: a new <a> ends the one before it just as </a> does, and
                    // the words of that one stay.
                    fileLink.reset();
                    if (!reference.isEmpty())
                        fileLink.emplace(text.mark(),
                                         reference.sliced(reference.lastIndexOf(u'/') + 1));
                }
                // A cell only asks for a blank, which keeps "a" and "b" of neighbouring cells
                // apart on one line; the row around them makes the line.
                if (tag->name == u"br" && !tag->closing)
                    text.lineBreak();
                else if (tag->name == u"td" || tag->name == u"th")
                    text.blank();
                else if (isBlockElement(tag->name))
                    text.blockBoundary();
                // A stray </pre> must not count below zero, or the next <pre> would bring the
                // depth only back to 0 and lose its line ends.
                if (tag->name == u"pre")
                    preformatted = tag->closing ? qMax(0, preformatted - 1) : preformatted + 1;
                continue;
            }
        }
        // From here i is already past c, which is why the entity is looked for at i - 1. An "&"
        // that starts no entity goes on as a plain character.
        ++i;
        if (c == u'&') {
            if (const auto entity = parseEntity(html, i - 1)) {
                text.literal(entity->first);
                i = entity->second;
                continue;
            }
        }
        // literal() takes whole code points, so the two halves of a surrogate pair are joined
        // first.
        if (preformatted > 0 || !isHtmlBlank(c)) {
            if (c.isHighSurrogate() && i < html.size() && html[i].isLowSurrogate())
                text.literal(QChar::surrogateToUcs4(c, html[i++]));
            else
                text.literal(c.unicode());
        } else if (c == u'\n' && lineEnds == LineEnds::Break) {
            // Source line ends count one by one in this mode, so an empty line in the source stays
            // empty.
            text.lineBreak();
        } else if (c != u'\r' || lineEnds == LineEnds::Collapse) {
            // When line ends break, the "\r" of "\r\n" adds nothing and the "\n" does the work;
            // when they collapse, both are blanks.
            text.blank();
        }
    }
    content.text = text.finish();
    return content;
}

// Made so that readHtml gives the same lines back: each "\n" is one <br>, and "\r" is dropped.
QString plainTextToHtml(QStringView text)
{
    QString html;
    html.reserve(text.size() + text.size() / 8);
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0)
            html += u"<br>";
        const QStringView line = lines[n];
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Control characters other than tab and "\r" are shown as blanks, as literal() does it
            // on the way in.
            if (c == u' ' || (c.unicode() < 32 && c != u'\t' && c != u'\r')) {
                // A browser shows one blank between words; every other blank must be hard.
                const bool soft =
                    i > 0 && i + 1 < line.size() && line[i - 1] != u' ' && line[i + 1] != u' ';
                // " a  b" gives "&nbsp;a&nbsp;&nbsp;b": a blank at either end of the line, or
                // beside another blank, is hard.
                html += soft ? u" "_s : u"&nbsp;"_s;
            } else if (c == u'\t') {
                // A bare tab would collapse in readHtml; as an entity it reaches literal() and
                // stays a tab.
                html += u"&#9;";
            } else if (c == u'&') {
                html += u"&amp;";
            } else if (c == u'<') {
                html += u"&lt;";
            } else if (c == u'>') {
                html += u"&gt;";
            } else if (c == u'"') {
                html += u"&quot;";
            } else if (c != u'\r') {
                html += c;
            }
        }
    }
    return html;
}

} // namespace Exchange
