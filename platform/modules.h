#pragma once

#include <QLatin1StringView>
#include <QString>

// The programs' modules: libraries they open when first needed (kvizory-sound.so to play a
// sound, kvizory-odt.so to print a photograph), so that a start loads none of what those link.
namespace Modules {

// Beside the program first, as in the build tree; then where the package installs them.
QString path(QLatin1StringView fileName);

} // namespace Modules
