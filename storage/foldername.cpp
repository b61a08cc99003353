#include "storage/foldername.h"

#include "platform/cp1251.h"

#include <QString>

namespace {

bool isReservedCharacter(QChar c)
{
    return c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c);
}

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9 name devices, also with any extension.
bool isDeviceName(QStringView name)
{
    const QString stem = name.left(name.indexOf(u'.')).toString().toUpper();
    if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL")
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) &&
           stem[3] >= u'1' && stem[3] <= u'9';
}

} // namespace

bool IsUsableFolderName(QStringView name)
{
    if (name.isEmpty() || name.endsWith(u' ') || name.endsWith(u'.'))
        return false;
    for (const QChar c : name) {
        if (isReservedCharacter(c))
            return false;
    }
    return !isDeviceName(name) && Cp1251::canEncode(name);
}

bool IsBareFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}
