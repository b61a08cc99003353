#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The entry of kvizory-odt.so, the module that holds libzip (and libcrypto and libbz2 with
// it), which the editor opens on its first print of a photograph; see odtjpegs.h.
namespace OdtJpegsModule {

inline constexpr char fileName[] = "kvizory-odt.so";
inline constexpr char entryName[] = "kvizoryPutJpegsIntoDocument";

} // namespace OdtJpegsModule

extern "C" QString kvizoryPutJpegsIntoDocument(const QString &odtPath,
                                               const QHash<QString, QByteArray> &jpegs);
