#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

// Where the texts of a test read from a file live. A copy of a test starts without one, its texts
// on the heap; assigning a test keeps the arena that its old texts still live in until they are
// gone, so no text outlives the arena it was allocated from.
class TextArena final
{
public:
    TextArena() = default;
    TextArena(const TextArena &) {}
    TextArena(TextArena &&) noexcept = default;
    TextArena &operator=(const TextArena &) { return *this; }
    TextArena &operator=(TextArena &&other) noexcept
    {
        m_resource.swap(other.m_resource);
        return *this;
    }
    ~TextArena() = default;

    // A fresh arena whose first block holds expectedSize bytes; texts of the old one must be gone.
    void renew(std::size_t expectedSize);
    // The arena, or the heap when there is none.
    std::pmr::memory_resource *resource() const;

private:
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_resource;
};
