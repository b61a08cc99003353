#pragma once

#include <QLatin1StringView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The markers of the test file, in code page 1251. The test-running program reads the same
// files, so none of these may change.
namespace TestFileFormat {

inline constexpr std::string_view TestNameKey = "\xC8\xEC\xFF_\xD2\xE5\xF1\xF2\xE0:"; // Имя_Теста:
inline constexpr std::string_view QuestionCountKey =
    "\xCA\xEE\xEB_\xC2\xEE\xEF\xF0\xEE\xF1\xEE\xE2:"; // Кол_Вопросов:
inline constexpr std::string_view QuestionKey = "\xC2\xEE\xEF\xF0\xEE\xF1:";        // Вопрос:
inline constexpr std::string_view AnswersKey = "\xCE\xF2\xE2\xE5\xF2\xFB:";         // Ответы:
inline constexpr std::string_view SoundKey = "\xC7\xE2\xF3\xEA:";                   // Звук:
inline constexpr std::string_view PictureKey = "\xCA\xE0\xF0\xF2\xE8\xED\xEA\xE0:"; // Картинка:
inline constexpr std::string_view CriteriaKey = "\xCA\xF0\xE8\xF2\xE5\xF0\xE8\xE8:"; // Критерии:
inline constexpr std::string_view TimeKey = "\xC2\xF0\xE5\xEC\xFF:";                 // Время:

// Every line is XORed with this byte. It maps no byte that can stand in a line (32..255, TAB,
// LF, CR) onto CR, LF or the end-of-file mark, so a scrambled line stays one line of the file.
inline constexpr unsigned char Mask = 0x15;

// Scrambles size bytes from from into to, which may be from itself. Eight bytes at a time:
// reading a large test is mostly this loop.
inline void scrambleInto(const char *from, std::size_t size, char *to)
{
    constexpr std::uint64_t wideMask = 0x0101010101010101u * Mask;
    std::size_t at = 0;
    for (; size - at >= sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, from + at, sizeof word);
        word ^= wideMask;
        std::memcpy(to + at, &word, sizeof word);
    }
    for (; at < size; ++at)
        to[at] = static_cast<char>(static_cast<unsigned char>(from[at]) ^ Mask);
}

// The option text ends with it when the option is a correct answer.
inline constexpr char Mark = '#';
// Follows an unmarked option whose own text ends with the mark, so that it reads back unmarked.
inline constexpr char Unmark = ' ';
// Nothing follows the text.
inline constexpr char NoSuffix = '\0';

// What the file holds after an option's text: the mark for a correct option that does not end
// with one already, the blank for a wrong one that does ("C#" is written "C# "), else nothing.
constexpr char optionSuffix(std::string_view option, bool correct)
{
    if (option.empty())
        return NoSuffix;
    if (option.back() == Mark)
        return correct ? NoSuffix : Unmark;
    return correct ? Mark : NoSuffix;
}

// A stored option as the question boxes and prints show it: a correct one without the one "#"
// that stores its mark; a wrong one exactly as it stands.
constexpr std::string_view shownOption(std::string_view stored, bool correct)
{
    if (correct && stored.ends_with(Mark))
        stored.remove_suffix(1);
    return stored;
}

inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr char EndOfFile = 26;

// Far above the largest test the editor can make (65,535 questions of long texts, about 30 MB):
// a larger file is no test, and reading it would only fill the memory.
inline constexpr qint64 MaxFileSize = qint64{512} * 1024 * 1024;

// The test file of a test is its name followed by this, directly in its folder.
inline constexpr QLatin1StringView FileExtension(".kvz");

} // namespace TestFileFormat
