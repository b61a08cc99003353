#include "model/textarena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A small test's texts fit here without asking the heap again and again.
constexpr std::size_t smallestBlock = 4096;
// Kept texts of a large test take blocks of this at most, so that no block is much larger than
// what it holds.
constexpr std::size_t largestGrowth = std::size_t{1} << 20;

// From this size on the pages of a block that are new are all mapped by one call rather than
// by one fault each.
constexpr std::size_t mappedAtOnce = std::size_t{1} << 20;

void mapPages([[maybe_unused]] char *bytes, [[maybe_unused]] std::size_t size)
{
#if defined(MADV_POPULATE_WRITE)
    if (size < mappedAtOnce)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(page - 1);
    // Only a hint: a kernel without it leaves the pages to their faults.
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

} // namespace

void TextArena::renew(std::size_t expectedSize)
{
    m_blocks.reset();
    blocks().nextSize = std::max(expectedSize, smallestBlock);
}

TextArena::Blocks &TextArena::blocks()
{
    if (!m_blocks) {
        m_blocks = std::make_unique<Blocks>();
        m_blocks->nextSize = smallestBlock;
    }
    return *m_blocks;
}

char *TextArena::block(std::size_t size)
{
    Blocks &all = blocks();
    all.blocks.emplace_back(std::make_unique_for_overwrite<char[]>(size), size);
    char *bytes = all.blocks.back().first.get();
    mapPages(bytes, size);
    return bytes;
}

std::string_view TextArena::keep(std::string_view text)
{
    if (text.empty())
        return {};
    Blocks &all = blocks();
    if (all.left < text.size()) {
        const std::size_t size = std::max(all.nextSize, text.size());
        all.free = block(size);
        all.left = size;
        all.nextSize = std::min(all.nextSize * 2, largestGrowth);
    }
    char *at = all.free;
    std::memcpy(at, text.data(), text.size());
    all.free += text.size();
    all.left -= text.size();
    return {at, text.size()};
}

bool TextArena::holds(const char *bytes) const
{
    if (!m_blocks)
        return false;
    const std::less<const char *> before;
    return std::any_of(m_blocks->blocks.begin(), m_blocks->blocks.end(), [&](const auto &block) {
        const char *begin = block.first.get();
        return !before(bytes, begin) && before(bytes, begin + block.second);
    });
}
