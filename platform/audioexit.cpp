#include "platform/audioexit.h"

#include <cstdio>
#include <cstdlib>

void ExitAfterAudio(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}
