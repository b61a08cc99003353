#include "storage/testfile.h"

#include "model/controlcharacters.h"
#include "storage/testfileformat.h"

#include <QByteArray>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <limits>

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
    void line(std::string_view text, bool marked = false)
    {
        m_size += text.size() + (marked ? 1 : 0) + LineEnd.size();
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

    void line(std::string_view text, bool marked = false)
    {
        // A local cursor: stores through a char pointer might change m_out, so the compiler
        // would reload it for every byte.
        char *out = m_out;
        for (const char c : text)
            *out++ = fileBytes[static_cast<unsigned char>(c)];
        if (marked)
            *out++ = fileBytes[static_cast<unsigned char>(Mark)];
        for (const char c : LineEnd)
            *out++ = c;
        m_out = out;
    }

private:
    char *m_out = nullptr;
};

// The lines of the file in order, each as its plain text; marked: a "#" goes after the text.
template <typename Lines> void composeTest(const TestModel &model, Lines &lines)
{
    const std::vector<Vopros> &Questions = model.Questions;
    const std::uint16_t QuestionCount = model.QuestionCount;
    const Criteria &criteria = model.criteria;
    std::array<char, std::numeric_limits<std::uint16_t>::digits10 + 1> count{};
    const auto countEnd =
        std::to_chars(count.data(), count.data() + count.size(), QuestionCount).ptr;

    lines.line(TestNameKey);
    lines.line(model.TestName);
    lines.line(QuestionCountKey);
    lines.line(std::string_view(count.data(), static_cast<std::size_t>(countEnd - count.data())));

    // A model shorter than its count still gets a block for every counted question, so that the
    // count line never promises more blocks than the file holds.
    const Vopros blank;
    for (std::size_t i = 1; i <= QuestionCount; ++i) {
        const Vopros &question = i < Questions.size() ? Questions[i] : blank;
        lines.line(QuestionKey);
        lines.line(question.QuestionText);
        lines.line(AnswersKey);
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            const std::string &option = question.answer(place);
            lines.line(option,
                       !option.empty() && question.correct(place) != 0 && option.back() != Mark);
        }
        if (!question.SoundFile.empty()) {
            lines.line(SoundKey);
            lines.line(question.SoundFile);
        }
        if (!question.PictureFile.empty()) {
            lines.line(PictureKey);
            lines.line(question.PictureFile);
        }
    }

    lines.line(CriteriaKey);
    lines.line(criteria.Five);
    lines.line(criteria.Four);
    lines.line(criteria.Three);
    if (!criteria.Time.empty()) {
        lines.line(TimeKey);
        lines.line(criteria.Time);
    }
    lines.line({});
}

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
    composeTest(model, size);
    QByteArray file;
    file.resize(static_cast<qsizetype>(size.size()));
    FileBytes bytes(file.data());
    composeTest(model, bytes);
    return file;
}

FileResult WriteTestFile(const QString &path, const TestModel &model)
{
    // The test goes into a temporary file beside the old one, which replaces it only once all is
    // on disk; a failure leaves the old test as it was, and the destructor removes the temporary.
    // Unbuffered, so that a short write can be retried and the retry tells the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};

    const QByteArray bytes = ComposeTestFile(model);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return {false, file.errorString()};
        data += written;
        left -= written;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}
