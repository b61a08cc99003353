/*
 * Loads the libzip module on demand and forwards the call to its one entry, so the calling program
 * itself need not link libzip.
 */
#include "platform/odtjpegs.h"

#include "platform/modules.h"
#include "platform/odtjpegsmodule.h"

#include <QLibrary>

using namespace Qt::StringLiterals;

QString putJpegsIntoDocument(const QString &odtPath, const QHash<QString, QByteArray> &jpegs)
{
    if (jpegs.isEmpty())
        return {};
    // Never unloaded: the next print needs it again.
    QLibrary module(Modules::path(QLatin1StringView(OdtJpegsModule::fileName)));
    const auto put = reinterpret_cast<decltype(&kvizoryPutJpegsIntoDocument)>(
        module.resolve(OdtJpegsModule::entryName));
    // resolve() loads the library itself, so a module that does not load and an entry that is not
    // found both end here.
    if (!put)
        return u"модуль записи документа не загружается: %1"_s.arg(module.errorString());
    return put(odtPath, jpegs);
}
