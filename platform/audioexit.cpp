/*
 * Flushes the C streams first, because _Exit need not do it.
 */
#include "platform/audioexit.h"

#include <cstdio>
#include <cstdlib>

void exitAfterAudio(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}
