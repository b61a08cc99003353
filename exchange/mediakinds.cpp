/*
 * Sorts files by the extension of their names alone, without a look at their content. The four
 * tests share hasExtension, which ignores case.
 */
#include "exchange/mediakinds.h"

#include <QString>

#include <initializer_list>

namespace {

bool hasExtension(QStringView name, std::initializer_list<QStringView> extensions)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot is of no kind; in "a.b.PNG" only "PNG" counts.
    if (dot < 0)
        return false;
    const QStringView extension = name.sliced(dot + 1);
    for (const QStringView candidate : extensions) {
        if (extension.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

namespace Exchange {

bool isTestPicture(QStringView name)
{
    return hasExtension(name, {u"bmp", u"ico", u"emf", u"wmf", u"jpg", u"jpeg"});
}

bool isConvertiblePicture(QStringView name)
{
    return hasExtension(name, {u"png", u"gif", u"webp", u"tif", u"tiff"});
}

bool isWebPicture(QStringView name)
{
    return hasExtension(name, {u"jpg", u"jpeg", u"png", u"gif"});
}

bool isWaveSound(QStringView name)
{
    return hasExtension(name, {u"wav"});
}

QString withExtension(QStringView name, QStringView extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at the start is part of the name: ".png" with "bmp" gives ".png.bmp", and "a.png"
    // gives "a.bmp".
    return (dot > 0 ? name.left(dot) : name).toString() + u'.' + extension.toString();
}

} // namespace Exchange
