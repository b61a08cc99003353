/*
 * Joins the name to a folder fixed at compile time.
 */
#include "mediafixture.h"

#include <QDir>

QString mediaFixture(const QString &name)
{
    return QDir(QStringLiteral(KVIZORY_MEDIA_FIXTURES)).filePath(name);
}
