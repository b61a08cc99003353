#pragma once

#include <memory_resource>
#include <string>
#include <string_view>

// A text of a question, code page 1251. It reads, compares, joins and converts like std::string;
// a test read from a file keeps all of its texts in one arena (TestModel::textArena), so that
// reading allocates nothing per text and the whole test is freed at once. A copy is on the heap.
class Text : public std::pmr::string
{
public:
    using std::pmr::string::basic_string;
    using std::pmr::string::operator=;

    Text() = default;
    Text(const std::string &text) : std::pmr::string(text.data(), text.size()) {}

    operator std::string() const { return {data(), size()}; }

    // Each kind of operand has its own, exact overload, so that none is ambiguous with those of
    // std::pmr::string. Joined texts are plain strings, as joined std::strings are.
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

    friend bool operator==(const Text &text, const Text &other)
    {
        return std::string_view(text) == std::string_view(other);
    }
    friend bool operator==(const Text &text, const std::string &other)
    {
        return std::string_view(text) == std::string_view(other);
    }
    friend bool operator==(const Text &text, std::string_view other)
    {
        return std::string_view(text) == other;
    }
    friend bool operator==(const Text &text, const char *other)
    {
        return std::string_view(text) == std::string_view(other);
    }

private:
    static std::string join(std::string_view first, std::string_view second)
    {
        std::string text;
        text.reserve(first.size() + second.size());
        text.append(first).append(second);
        return text;
    }
};
