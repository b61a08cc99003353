#include "storage/testfile.h"

#include "model/controlcharacters.h"
#include "platform/filewriting.h"
#include "storage/keyvalue.h"
#include "storage/testfileformat.h"
#include "storage/testfilelayout.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

using namespace TestFileFormat;

// Every byte as the file holds it: blanked if it is a control character, then scrambled.
constexpr std::array<char, 256> fileBytes = [] {
    std::array<char, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const auto blanked =
            static_cast<unsigned char>(blankControlCharacter(static_cast<char>(byte)));
        table[byte] = static_cast<char>(blanked ^ Mask);
    }
    return table;
}();

// Blanks and scrambles size bytes in place, eight at a time; only a word that holds a byte below
// 32, which texts almost never do, goes byte by byte through the table.
void toFileBytes(char *bytes, std::size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t wideMask = ones * Mask;
    std::size_t at = 0;
    for (; size - at >= sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        // Non-zero exactly when some byte of the word is below 32.
        if (((word - ones * 32) & ~word & ones * 0x80) != 0) {
            for (std::size_t i = at; i < at + sizeof word; ++i)
                bytes[i] = fileBytes[static_cast<unsigned char>(bytes[i])];
            continue;
        }
        word ^= wideMask;
        std::memcpy(bytes + at, &word, sizeof word);
    }
    for (; at < size; ++at)
        bytes[at] = fileBytes[static_cast<unsigned char>(bytes[at])];
}

// Writes the lines into one buffer as the file holds them, and notes the first value that equals
// a key, all in the one walk.
class FileComposer final
{
public:
    explicit FileComposer(std::size_t expectedSize)
    {
        m_file.resize(static_cast<qsizetype>(std::max<std::size_t>(expectedSize, 64)));
    }

    void fixed(std::string_view text) { line(text, NoSuffix); }
    void value(std::string_view text, ValuePlace place, char suffix = NoSuffix)
    {
        // Every key ends in a colon, and a suffix after the text makes a line that ends in none.
        if (!m_keyValue && suffix == NoSuffix && !text.empty() && text.back() == ':') {
            if (const std::optional<std::string_view> key = keyEqualTo(text))
                m_keyValue = KeyValue{place.field, place.question, place.place, *key};
        }
        line(text, suffix);
    }

    ComposedTestFile take()
    {
        m_file.resize(static_cast<qsizetype>(m_used));
        return {std::move(m_file), m_keyValue};
    }

private:
    void line(std::string_view text, char suffix)
    {
        const std::size_t size = text.size() + (suffix != NoSuffix ? 1 : 0);
        const std::size_t needed = m_used + size + LineEnd.size();
        if (needed > static_cast<std::size_t>(m_file.size()))
            m_file.resize(static_cast<qsizetype>(std::max(needed, 2 * m_used)));
        char *out = m_file.data() + m_used;
        if (!text.empty())
            std::memcpy(out, text.data(), text.size());
        if (suffix != NoSuffix)
            out[text.size()] = suffix;
        toFileBytes(out, size);
        std::memcpy(out + size, LineEnd.data(), LineEnd.size());
        m_used = needed;
    }

    QByteArray m_file;
    std::size_t m_used = 0;
    std::optional<KeyValue> m_keyValue;
};

// About what a question of a school's test takes, so that the buffer seldom grows.
constexpr std::size_t expectedQuestionSize = 512;

} // namespace

std::string Scramble(std::string_view line)
{
    std::string scrambled(line);
    scrambleInto(scrambled.data(), scrambled.size(), scrambled.data());
    return scrambled;
}

ComposedTestFile composeCheckedTestFile(const TestModel &model)
{
    FileComposer composer(std::size_t{model.QuestionCount} * expectedQuestionSize);
    walkTestFile(model, composer);
    return composer.take();
}

QByteArray composeTestFile(const TestModel &model)
{
    return composeCheckedTestFile(model).bytes;
}

FileResult WriteTestFile(const QString &path, const TestModel &model, FileWriting &files)
{
    const ComposedTestFile composed = composeCheckedTestFile(model);
    if (composed.keyValue)
        return {false, keyValueMessage(*composed.keyValue)};
    return replaceFile(path, composed.bytes, files);
}

FileResult WriteTestFile(const QString &path, const TestModel &model)
{
    PosixFileWriting files;
    return WriteTestFile(path, model, files);
}
