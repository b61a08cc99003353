#include "help/helpresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace, not even an anonymous one.
void loadHelpResources()
{
    Q_INIT_RESOURCE(help);
}
