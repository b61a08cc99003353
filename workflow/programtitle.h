#pragma once

#include <QString>

namespace Workflow {

// The product's name: the window caption, the application's title and the title of every
// message box.
inline QString programTitle()
{
    return QStringLiteral("Квизорий");
}

} // namespace Workflow
