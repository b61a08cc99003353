/*
 * Turns the names of embedded files into names that can stand in a test folder. testFolderFileName
 * refuses a name that is no bare file name, cleans the rest and hands it to shortenedFileName,
 * which counts UTF-8 bytes and spares the extension. The length is settled last, since a "_" put
 * in front counts too.
 */
#include "exchange/importnames.h"

#include "storage/foldername.h"
#include "storage/medianames.h"

#include <QList>

namespace {

qsizetype utf8Bytes(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

QString withoutTrailingDotsAndBlanks(QString name)
{
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

} // namespace

namespace Exchange {

std::optional<QString> shortenedFileName(const QString &name, qsizetype maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    // A dot at the very start opens no extension: ".name" is all stem.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.sliced(dot) : QString();
    const QStringView stem = QStringView(name).left(dot > 0 ? dot : name.size());
    // Negative when the extension alone is too long; then no character fits and the result is
    // nullopt.
    const qsizetype room = maxBytes - extension.toUtf8().size();
    qsizetype bytes = 0;
    qsizetype kept = 0;
    for (const char32_t c : stem.toUcs4()) {
        // Cuts between whole characters: with room for 5 bytes, "абв" at 2 bytes a letter keeps
        // two letters.
        if (bytes + utf8Bytes(c) > room)
            break;
        bytes += utf8Bytes(c);
        kept += QChar::requiresSurrogates(c) ? 2 : 1;
    }
    // Windows drops a stem's trailing dots and blanks, which would change the name.
    const QString cut = withoutTrailingDotsAndBlanks(stem.left(kept).toString());
    if (cut.isEmpty())
        return std::nullopt;
    return cut + extension;
}

std::optional<QString> testFolderFileName(const QString &embeddedName)
{
    if (embeddedName.isEmpty() || embeddedName == u"." || embeddedName == u".." ||
        embeddedName.contains(u'/') || embeddedName.contains(u'\\') || embeddedName.contains(u':'))
        return std::nullopt;
    for (const QChar c : embeddedName) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
    }
    QString name = withoutTrailingDotsAndBlanks(safeMediaName(embeddedName));
    if (name.isEmpty())
        return std::nullopt;
    // A device name is no file on Windows.
    if (!isUsableFolderName(name))
        name.prepend(u'_');
    return shortenedFileName(name, MaxFileNameBytes);
}

} // namespace Exchange
