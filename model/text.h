#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A text of a question, code page 1251. It reads, compares, joins and converts like std::string.
// A test read from a file keeps its texts where the reading put them, in the test's own arena
// (TestModel::textArena), and its texts only look at them: reading copies no text and allocates
// nothing per text. Any text set or changed afterwards, and every copy, holds its own bytes on
// the heap. A moved text takes what the other held, its own bytes or the look at the arena.
class Text
{
public:
    Text() noexcept = default;
    Text(std::string_view text) { own(text); }
    Text(const std::string &text) : Text(std::string_view(text)) {}
    Text(const char *text) : Text(std::string_view(text)) {}
    Text(const Text &other) : Text(other.view()) {}
    Text(Text &&other) noexcept : m_data(other.m_data), m_size(other.m_size), m_owned(other.m_owned)
    {
        other.release();
    }
    ~Text() { drop(); }

    Text &operator=(const Text &other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    Text &operator=(Text &&other) noexcept
    {
        if (this != &other) {
            drop();
            m_data = other.m_data;
            m_size = other.m_size;
            m_owned = other.m_owned;
            other.release();
        }
        return *this;
    }
    Text &operator=(std::string_view text) { return assign(text); }
    Text &operator=(const std::string &text) { return assign(text); }
    Text &operator=(const char *text) { return assign(text); }

    // A text that looks at bytes kept by the test's arena, which must outlive it.
    static Text kept(std::string_view bytes) noexcept
    {
        Text text;
        text.m_data = bytes.data();
        text.m_size = static_cast<std::uint32_t>(bytes.size());
        return text;
    }
    // Whether the bytes are the text's own, on the heap; else they are kept by an arena.
    bool ownsBytes() const noexcept { return m_owned; }

    Text &assign(std::string_view text)
    {
        // The new bytes come first: text may be a part of this one.
        Text replaced(text);
        return *this = std::move(replaced);
    }
    Text &append(std::string_view more);
    Text &operator+=(std::string_view more) { return append(more); }
    Text &operator+=(char more) { return append(std::string_view(&more, 1)); }
    void clear() noexcept
    {
        drop();
        release();
    }
    // Cut to size bytes, or grown to them with zero bytes.
    void resize(std::size_t size);

    std::string_view view() const noexcept { return {data(), m_size}; }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return std::string(view()); }

    const char *data() const noexcept { return m_data ? m_data : ""; }
    std::size_t size() const noexcept { return m_size; }
    std::size_t length() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    const char *begin() const noexcept { return data(); }
    const char *end() const noexcept { return data() + m_size; }
    char front() const noexcept { return view().front(); }
    char back() const noexcept { return view().back(); }
    char operator[](std::size_t at) const noexcept { return view()[at]; }
    bool starts_with(std::string_view text) const noexcept { return view().starts_with(text); }
    bool starts_with(char text) const noexcept { return view().starts_with(text); }
    bool ends_with(std::string_view text) const noexcept { return view().ends_with(text); }
    bool ends_with(char text) const noexcept { return view().ends_with(text); }

    // Each kind of operand has its own, exact overload, so that none is ambiguous with another
    // conversion. Joined texts are plain strings, as joined std::strings are.
    friend std::string operator+(const Text &text, const Text &other) { return join(text, other); }
    friend std::string operator+(const Text &text, const std::string &other)
    {
        return join(text, other);
    }
    friend std::string operator+(const std::string &text, const Text &other)
    {
        return join(text, other);
    }
    friend std::string operator+(const Text &text, const char *other) { return join(text, other); }
    friend std::string operator+(const char *text, const Text &other) { return join(text, other); }
    friend std::string operator+(const Text &text, char other)
    {
        return join(text, std::string_view(&other, 1));
    }
    friend std::string operator+(char text, const Text &other)
    {
        return join(std::string_view(&text, 1), other);
    }

    friend bool operator==(const Text &text, const Text &other) noexcept
    {
        return text.view() == other.view();
    }
    friend bool operator==(const Text &text, const std::string &other) noexcept
    {
        return text.view() == std::string_view(other);
    }
    friend bool operator==(const Text &text, std::string_view other) noexcept
    {
        return text.view() == other;
    }
    friend bool operator==(const Text &text, const char *other) noexcept
    {
        return text.view() == std::string_view(other);
    }

private:
    void own(std::string_view text);
    void drop() noexcept
    {
        if (m_owned)
            delete[] m_data;
    }
    void release() noexcept
    {
        m_data = nullptr;
        m_size = 0;
        m_owned = false;
    }
    static std::string join(std::string_view first, std::string_view second);

    // Sixteen bytes, so that the questions of the largest test take as little memory as they can.
    const char *m_data = nullptr;
    std::uint32_t m_size = 0;
    bool m_owned = false;
};
