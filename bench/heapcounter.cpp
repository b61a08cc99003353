/*
 * Replaces the global operator new and delete, so that blocks handed out and taken back between
 * start and stop are added up. The operators here all pass through allocate or release, which keep
 * the running total; allocate also keeps its highest value. Both figures stay readable after stop,
 * until the next start.
 */
#include "bench/heapcounter.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// The benchmarks run on one thread; a block freed outside a measurement is simply not counted.
bool counting = false;
// Signed, since a block made before start and freed during the measurement can take the total
// below zero.
std::ptrdiff_t held = 0;
std::ptrdiff_t mostHeld = 0;

void *allocate(std::size_t size, std::size_t alignment)
{
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes at 64 become
    // (100 + 63) / 64 * 64 = 128.
    void *block =
        alignment > alignof(std::max_align_t)
            ? std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) /
                                                alignment * alignment)
            : std::malloc(std::max<std::size_t>(size, 1));
    if (!block)
        throw std::bad_alloc();
    if (counting) {
        // Counts the usable size, not the one asked for, because release has only the pointer and
        // must subtract the same figure.
        held += static_cast<std::ptrdiff_t>(malloc_usable_size(block));
        mostHeld = std::max(mostHeld, held);
    }
    return block;
}

void release(void *block) noexcept
{
    if (!block)
        return;
    // The size has to be read before free gives the block up.
    if (counting)
        held -= static_cast<std::ptrdiff_t>(malloc_usable_size(block));
    std::free(block);
}

} // namespace

namespace HeapCounter {

void start()
{
    held = 0;
    mostHeld = 0;
    counting = true;
}

void stop()
{
    counting = false;
}

std::ptrdiff_t current()
{
    return held;
}

std::ptrdiff_t peak()
{
    return mostHeld;
}

} // namespace HeapCounter

void *operator new(std::size_t size)
{
    return allocate(size, 0);
}

void *operator new[](std::size_t size)
{
    return allocate(size, 0);
}

void *operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void operator delete(void *block) noexcept
{
    release(block);
}

void operator delete[](void *block) noexcept
{
    release(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    release(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    release(block);
}

void operator delete(void *block, std::align_val_t) noexcept
{
    release(block);
}

void operator delete[](void *block, std::align_val_t) noexcept
{
    release(block);
}

// free takes blocks from malloc and aligned_alloc alike, so size and alignment can be ignored.
void operator delete(void *block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}

void operator delete[](void *block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
