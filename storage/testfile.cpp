#include "storage/testfile.h"

#include "model/controlcharacters.h"
#include "platform/filewriting.h"
#include "storage/keyvalue.h"
#include "storage/testfileformat.h"
#include "storage/testfilelayout.h"

#include <QByteArray>

#include <array>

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

// Adds up the size of the file, so that it is composed into a buffer that never grows.
class FileSize final
{
public:
    void fixed(std::string_view text) { m_size += text.size() + LineEnd.size(); }
    void value(std::string_view text, ValuePlace, char suffix = NoSuffix)
    {
        m_size += text.size() + (suffix != NoSuffix ? 1 : 0) + LineEnd.size();
    }

    std::size_t size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

// Writes the lines into a buffer of the size FileSize found.
class FileBytes final
{
public:
    explicit FileBytes(char *out) : m_out(out) {}

    void fixed(std::string_view text) { line(text, NoSuffix); }
    void value(std::string_view text, ValuePlace, char suffix = NoSuffix) { line(text, suffix); }

private:
    void line(std::string_view text, char suffix)
    {
        // A local cursor: stores through a char pointer might change m_out, so the compiler
        // would reload it for every byte.
        char *out = m_out;
        for (const char c : text)
            *out++ = fileBytes[static_cast<unsigned char>(c)];
        if (suffix != NoSuffix)
            *out++ = fileBytes[static_cast<unsigned char>(suffix)];
        for (const char c : LineEnd)
            *out++ = c;
        m_out = out;
    }

    char *m_out = nullptr;
};

} // namespace

std::string Scramble(std::string_view line)
{
    std::string scrambled(line);
    scrambleInto(scrambled.data(), scrambled.size(), scrambled.data());
    return scrambled;
}

QByteArray ComposeTestFile(const TestModel &model)
{
    FileSize size;
    walkTestFile(model, size);
    QByteArray file;
    file.resize(static_cast<qsizetype>(size.size()));
    FileBytes bytes(file.data());
    walkTestFile(model, bytes);
    return file;
}

FileResult WriteTestFile(const QString &path, const TestModel &model, FileWriting &files)
{
    if (const std::optional<KeyValue> keyValue = FindKeyValue(model))
        return {false, KeyValueMessage(*keyValue)};
    return ReplaceFile(path, ComposeTestFile(model), files);
}

FileResult WriteTestFile(const QString &path, const TestModel &model)
{
    PosixFileWriting files;
    return WriteTestFile(path, model, files);
}
