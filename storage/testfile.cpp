#include "storage/testfile.h"

#include "model/controlcharacters.h"
#include "storage/testfileformat.h"

#include <QByteArray>
#include <QSaveFile>

namespace {

using namespace TestFileFormat;

constexpr std::size_t writeChunkSize = 64 * 1024;

std::string optionLine(const std::string &option, std::uint8_t flag)
{
    if (!option.empty() && flag != 0 && option.back() != Mark)
        return option + Mark;
    return option;
}

// Hands the file to emit line by line, each blanked, scrambled and ended; stops at the first
// emit that fails.
template <typename Emit>
bool composeTest(std::string_view title, const std::vector<Vopros> &Questions,
                 std::uint16_t QuestionCount, const Criteria &criteria, Emit emit)
{
    std::string line;
    const auto put = [&line, &emit](std::string_view text) {
        line.assign(text);
        line = BlankControlCharacters(std::move(line));
        scrambleInto(line.data(), line.size(), line.data());
        line += LineEnd;
        return emit(std::string_view(line));
    };

    if (!put(TestNameKey) || !put(title) || !put(QuestionCountKey) ||
        !put(std::to_string(QuestionCount)))
        return false;

    // A model shorter than its count still gets a block for every counted question, so that the
    // count line never promises more blocks than the file holds.
    const Vopros blank;
    for (std::size_t i = 1; i <= QuestionCount; ++i) {
        const Vopros &question = i < Questions.size() ? Questions[i] : blank;
        if (!put(QuestionKey) || !put(question.QuestionText) || !put(AnswersKey))
            return false;
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            if (!put(optionLine(question.answer(place), question.correct(place))))
                return false;
        }
        if (!question.SoundFile.empty() && (!put(SoundKey) || !put(question.SoundFile)))
            return false;
        if (!question.PictureFile.empty() && (!put(PictureKey) || !put(question.PictureFile)))
            return false;
    }

    if (!put(CriteriaKey) || !put(criteria.Five) || !put(criteria.Four) || !put(criteria.Three))
        return false;
    if (!criteria.Time.empty() && (!put(TimeKey) || !put(criteria.Time)))
        return false;
    return put({});
}

} // namespace

std::string Scramble(std::string_view line)
{
    std::string scrambled(line);
    scrambleInto(scrambled.data(), scrambled.size(), scrambled.data());
    return scrambled;
}

QByteArray ComposeTestFile(std::string_view title, const std::vector<Vopros> &Questions,
                           std::uint16_t QuestionCount, const Criteria &criteria)
{
    QByteArray file;
    composeTest(title, Questions, QuestionCount, criteria, [&file](std::string_view bytes) {
        file.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return true;
    });
    return file;
}

FileResult WriteTestFile(const QString &path, std::string_view title,
                         const std::vector<Vopros> &Questions, std::uint16_t QuestionCount,
                         const Criteria &criteria)
{
    // The test goes into a temporary file beside the old one, which replaces it only once all is
    // on disk; a failure leaves the old test as it was, and the destructor removes the temporary.
    // Unbuffered, so that a short write can be retried and the retry tells the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};

    std::string pending;
    const auto flush = [&file, &pending] {
        const char *data = pending.data();
        auto left = static_cast<qint64>(pending.size());
        while (left > 0) {
            const qint64 written = file.write(data, left);
            if (written <= 0)
                return false;
            data += written;
            left -= written;
        }
        pending.clear();
        return true;
    };
    const bool written = composeTest(title, Questions, QuestionCount, criteria,
                                     [&pending, &flush](std::string_view bytes) {
                                         pending += bytes;
                                         return pending.size() < writeChunkSize || flush();
                                     }) &&
                         flush();
    if (!written)
        return {false, file.errorString()};
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}
