/*
 * Builds the heap copies behind Text. Growing puts the new bytes together apart from the old ones
 * and then assigns them, so an arena's bytes are never written to.
 */
#include "model/text.h"

#include <cstring>
#include <memory>
#include <stdexcept>

// Expects a text that holds nothing yet, as it frees no old bytes. An empty text leaves the
// pointer null.
void Text::own(std::string_view text)
{
    if (text.empty())
        return;
    if (text.size() > UINT32_MAX)
        throw std::length_error("Text: longer than 4 GiB");
    auto bytes = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    m_data = bytes.release();
    m_size = static_cast<std::uint32_t>(text.size());
    m_owned = true;
}

Text &Text::append(std::string_view more)
{
    if (more.empty())
        return *this;
    std::string joined;
    joined.reserve(m_size + more.size());
    joined.append(view()).append(more);
    return assign(joined);
}

void Text::resize(std::size_t size)
{
    if (size == 0) {
        clear();
    } else if (size <= m_size) {
        // Only the length changes, so cutting an arena's text needs no copy.
        m_size = static_cast<std::uint32_t>(size);
    } else {
        std::string grown(view());
        grown.resize(size);
        assign(grown);
    }
}

std::string Text::join(std::string_view first, std::string_view second)
{
    std::string text;
    text.reserve(first.size() + second.size());
    text.append(first).append(second);
    return text;
}
