#pragma once

#include <cstdio>
#include <cstdlib>

// Stops a fuzz target on an invariant that does not hold, so that libFuzzer keeps the input.
inline void require(bool condition, const char *invariant)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}
