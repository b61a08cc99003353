#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Where the texts of a test read from a file live: the file's own bytes, which its texts look
// at, and the few texts that reading had to put together. A copy of a test starts without one,
// its texts on the heap; assigning a test keeps the arena that its old texts still look at until
// they are gone, so no text outlives the bytes it looks at.
class TextArena final
{
public:
    TextArena() = default;
    TextArena(const TextArena &) {}
    TextArena(TextArena &&) noexcept = default;
    TextArena &operator=(const TextArena &) { return *this; }
    TextArena &operator=(TextArena &&other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        return *this;
    }
    ~TextArena() = default;

    // A fresh arena, whose first text kept takes a block of expectedSize bytes; texts of the old
    // one must be gone.
    void renew(std::size_t expectedSize);
    // A block of exactly size bytes, uninitialised, kept as long as the arena: a file's bytes.
    char *block(std::size_t size);
    // The text copied into the arena.
    std::string_view keep(std::string_view text);
    // Whether bytes lie within one of the arena's blocks.
    bool holds(const char *bytes) const;

private:
    struct Blocks
    {
        std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> blocks;
        // Room left for kept texts at the end of the last block that keep made.
        char *free = nullptr;
        std::size_t left = 0;
        std::size_t nextSize = 0;
    };

    Blocks &blocks();

    std::unique_ptr<Blocks> m_blocks;
};
