/*
 * Decides whether a name can serve as a folder or as a plain file name. checkFolderName goes
 * through the characters first and the whole name afterwards, returning at the first broken rule,
 * and isUsableFolderName reduces that to yes or no. isBareFileName is a separate, looser check on
 * the model's bytes.
 */
#include "storage/foldername.h"

#include "platform/cp1251.h"

#include <QString>

namespace {

bool isReservedCharacter(QChar c)
{
    return QStringView(u"<>:\"/\\|?*").contains(c);
}

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9 name devices, also with any extension.
bool isDeviceName(QStringView stem)
{
    const QString upper = stem.toString().toUpper();
    if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL")
        return true;
    // Exactly four characters with a last digit from 1 to 9: "com1" matches, "COM0" and "COM10" do
    // not.
    return upper.size() == 4 && (upper.startsWith(u"COM") || upper.startsWith(u"LPT")) &&
           upper[3] >= u'1' && upper[3] <= u'9';
}

// The character at index, a surrogate pair whole.
QStringView characterAt(QStringView name, qsizetype index)
{
    // The bound is tested before the next character is read, so a high surrogate at the very end
    // is returned alone.
    const bool pair = name[index].isHighSurrogate() && index + 1 < name.size() &&
                      name[index + 1].isLowSurrogate();
    return name.mid(index, pair ? 2 : 1);
}

} // namespace

FolderNameCheck checkFolderName(QStringView name)
{
    using Rule = FolderNameCheck::Rule;
    if (name.isEmpty())
        return {Rule::Empty, {}};
    for (qsizetype i = 0; i < name.size();) {
        const QStringView c = characterAt(name, i);
        if (c.size() == 1 && c[0].unicode() < 32)
            return {Rule::ControlCharacter, c.toString()};
        if (c.size() == 1 && isReservedCharacter(c[0]))
            return {Rule::ReservedCharacter, c.toString()};
        // A surrogate pair arrives here whole, so the culprit shown is the complete character and
        // not half of it.
        if (!Cp1251::canEncode(c))
            return {Rule::OutsideCodePage, c.toString()};
        i += c.size();
    }
    if (name.endsWith(u' ') || name.endsWith(u'.'))
        return {Rule::EndsInBlankOrDot, name.right(1).toString()};
    // Without a dot indexOf gives -1, for which left returns the whole name; "nul.txt" gives
    // "nul".
    const QStringView stem = name.left(name.indexOf(u'.'));
    if (isDeviceName(stem))
        return {Rule::DeviceName, stem.toString()};
    return {};
}

bool isUsableFolderName(QStringView name)
{
    return checkFolderName(name).rule == FolderNameCheck::Rule::Usable;
}

bool isBareFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}
