/*
 * Looks for a module beside the program and otherwise returns its path under KVIZORY_MODULE_FOLDER
 * without checking that it exists there.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Modules {

QString path(QLatin1StringView fileName)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString beside = programs.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(
        programs.filePath(QStringLiteral(KVIZORY_MODULE_FOLDER) + u'/' + fileName));
}

} // namespace Modules
