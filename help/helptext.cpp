/*
 * Reads the built-in help from its resource and splits it into lines.
 */
#include "help/helptext.h"

#include "help/helpresources.h"

#include <QFile>

QStringList HelpText::lines()
{
    loadHelpResources();
    QFile file(QStringLiteral(":/help/helptext.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Otherwise the final line end would give an empty last line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}
