/*
 * Gives the application Qt's Windows style and a font whose family is mapped to a substitute.
 */
#include "platform/windowslook.h"

#include <QApplication>
#include <QStringList>

QFont WindowsLook::defaultFont()
{
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    // Checked first so that repeated calls do not add the substitute again.
    if (QFont::substitutes(msSansSerif).isEmpty())
        QFont::insertSubstitution(msSansSerif, QStringLiteral("Liberation Sans"));
    return QFont(msSansSerif, 8);
}

void WindowsLook::applyToApplication()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setFont(defaultFont());
}
