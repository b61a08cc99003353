#include "help/helptext.h"

#include <QFile>

// Q_INIT_RESOURCE may not stand inside a namespace, not even an anonymous one.
static void loadHelpResources()
{
    Q_INIT_RESOURCE(help);
}

QStringList HelpText::lines()
{
    loadHelpResources();
    QFile file(QStringLiteral(":/help/helptext.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}
