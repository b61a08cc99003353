#include "model/textarena.h"

#include <algorithm>

namespace {

// A small test's texts fit here without asking the heap again and again.
constexpr std::size_t smallestBlock = 4096;

} // namespace

void TextArena::renew(std::size_t expectedSize)
{
    m_resource.reset();
    m_resource = std::make_unique<std::pmr::monotonic_buffer_resource>(
        std::max(expectedSize, smallestBlock));
}

std::pmr::memory_resource *TextArena::resource() const
{
    return m_resource ? m_resource.get() : std::pmr::get_default_resource();
}
