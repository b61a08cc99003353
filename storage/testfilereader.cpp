#include "storage/testfile.h"

#include "platform/numbers.h"
#include "platform/regularfile.h"
#include "storage/testfileformat.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using namespace TestFileFormat;

enum class Section {
    None,
    TestName,
    QuestionCount,
    Question,
    Answers,
    Sound,
    Picture,
    Criteria,
    Time
};

struct Key
{
    std::string_view text;
    Section section = Section::None;
};

constexpr std::array<Key, 8> keys = {{
    {TestNameKey, Section::TestName},
    {QuestionCountKey, Section::QuestionCount},
    {QuestionKey, Section::Question},
    {AnswersKey, Section::Answers},
    {SoundKey, Section::Sound},
    {PictureKey, Section::Picture},
    {CriteriaKey, Section::Criteria},
    {TimeKey, Section::Time},
}};

constexpr std::size_t longestKey = 16;

// A piece is unscrambled whole before it is cut into lines, so its line ends are unscrambled too.
constexpr char unscrambledCr = static_cast<char>('\r' ^ Mask);
constexpr char unscrambledLf = static_cast<char>('\n' ^ Mask);

constexpr int criteriaLineCount = 3;

// Large enough to read a file in few calls, small enough that reading never holds a copy of it.
constexpr qint64 pieceSize = 64 * 1024;

void startEmpty(TestModel &model)
{
    model.Questions = {};
    model.textArena = {};
    model.QuestionCount = 0;
    model.LoadedCount = 0;
    model.TestName.clear();
    model.criteria = {};
}

// Takes the lines of one file in order, still scrambled, and builds the test from them.
class TestDataReader final
{
public:
    explicit TestDataReader(TestModel &model) : m_model(model) {}

    // A non-empty line, unscrambled. False: the test is faulty.
    bool readLine(std::string_view line)
    {
        const Key *key = keyOf(line);
        if (!key)
            return readValue(line);

        endQuestionText();
        m_section = key->section;
        if (m_section == Section::Question) {
            ++m_questionIndex;
            m_optionCounter = 0;
            // More blocks than the count line made room for: nothing may be stored past the array.
            if (m_countRead && !question())
                return false;
        }
        return true;
    }

    void finish() { endQuestionText(); }

private:
    static const Key *keyOf(std::string_view line)
    {
        // Every key ends in a colon; most values do not, and are never compared.
        if (line.size() > longestKey || line.back() != ':')
            return nullptr;
        for (const Key &key : keys) {
            if (key.text == line)
                return &key;
        }
        return nullptr;
    }

    bool readValue(std::string_view line)
    {
        switch (m_section) {
        case Section::None:
            return true;
        case Section::TestName:
            m_model.TestName = line;
            return true;
        case Section::QuestionCount:
            return readCount(line);
        case Section::Question:
            return appendQuestionText(line);
        case Section::Answers:
            return readOption(line);
        case Section::Sound:
            return storeInQuestion(&Vopros::SoundFile, line);
        case Section::Picture:
            return storeInQuestion(&Vopros::PictureFile, line);
        case Section::Criteria:
            readCriterion(line);
            return true;
        case Section::Time:
            m_model.criteria.Time = line;
            return true;
        }
        return true;
    }

    bool readCount(std::string_view line)
    {
        const std::optional<std::int32_t> count = Numbers::toInt32(line);
        if (!count)
            return false;
        m_countRead = true;
        // The counters are 16 bits wide: only the low 16 bits of the count survive.
        m_model.LoadedCount = static_cast<std::uint16_t>(*count);
        const std::size_t size = std::size_t{m_model.LoadedCount} + 2;
        std::pmr::memory_resource *texts = m_model.textArena.resource();
        m_model.Questions.resize(std::min(size, m_model.Questions.size()));
        m_model.Questions.reserve(size);
        while (m_model.Questions.size() < size)
            m_model.Questions.emplace_back(texts);
        m_model.QuestionCount = m_model.LoadedCount;
        return true;
    }

    // The lines of a text are gathered apart and stored once the text ends, so that the arena,
    // which never frees, holds each text only once.
    bool appendQuestionText(std::string_view line)
    {
        if (!question())
            return false;
        // Empty lines never get here, so an empty text means this is its first line.
        if (!m_questionText.empty())
            m_questionText.append(LineEnd);
        m_questionText.append(line);
        return true;
    }

    bool readOption(std::string_view line)
    {
        Vopros *target = question();
        if (!target)
            return false;
        if (m_optionCounter == Vopros::PlaceCount)
            return true;
        ++m_optionCounter;
        target->answer(m_optionCounter).assign(line);
        if (line.back() == Mark)
            target->correct(m_optionCounter) = 1;
        return true;
    }

    bool storeInQuestion(Text Vopros::*field, std::string_view line)
    {
        Vopros *target = question();
        if (!target)
            return false;
        (target->*field).assign(line);
        return true;
    }

    void readCriterion(std::string_view line)
    {
        if (m_criteriaCounter == criteriaLineCount)
            return;
        ++m_criteriaCounter;
        std::string Criteria::*const thresholds[] = {&Criteria::Five, &Criteria::Four,
                                                     &Criteria::Three};
        m_model.criteria.*thresholds[m_criteriaCounter - 1] = line;
    }

    // The element of the current block; none before a count line or past the array.
    Vopros *question()
    {
        if (m_questionIndex >= m_model.Questions.size())
            return nullptr;
        return &m_model.Questions[m_questionIndex];
    }

    void endQuestionText()
    {
        if (m_section != Section::Question || m_questionText.empty())
            return;
        if (Vopros *target = question())
            target->QuestionText.assign(m_questionText);
        m_questionText.clear();
    }

    TestModel &m_model;
    Section m_section = Section::None;
    bool m_countRead = false;
    // Wider than the file's 16-bit counters, so that a block past the last one cannot wrap round
    // onto element 0.
    std::size_t m_questionIndex = 0;
    int m_optionCounter = 0;
    int m_criteriaCounter = 0;
    std::string m_questionText;
};

// Cuts the unscrambled pieces of a file into lines and hands the non-empty ones to the reader. A
// line that lies within one piece goes to it from there; only a line cut by the end of a piece is
// gathered in a buffer of its own.
class LineCutter final
{
public:
    explicit LineCutter(TestDataReader &reader) : m_reader(reader) {}

    // False: the test is faulty.
    bool cut(const char *next, const char *end)
    {
        if (m_lfMayFollow && next != end && *next == unscrambledLf)
            ++next;
        m_lfMayFollow = false;
        while (next != end) {
            const auto *cr = static_cast<const char *>(
                std::memchr(next, unscrambledCr, static_cast<std::size_t>(end - next)));
            if (!cr) {
                m_cutLine.append(next, end);
                return true;
            }
            if (!endLine(next, cr))
                return false;
            next = cr + 1;
            if (next == end)
                m_lfMayFollow = true;
            else if (*next == unscrambledLf)
                ++next;
        }
        return true;
    }

    // The last line of the file, which needs no line end.
    bool finish()
    {
        const bool ok = m_cutLine.empty() || m_reader.readLine(m_cutLine);
        m_cutLine.clear();
        return ok;
    }

private:
    bool endLine(const char *begin, const char *end)
    {
        if (m_cutLine.empty()) {
            return begin == end || m_reader.readLine(std::string_view(
                                       begin, static_cast<std::size_t>(end - begin)));
        }
        m_cutLine.append(begin, end);
        const bool ok = m_reader.readLine(m_cutLine);
        m_cutLine.clear();
        return ok;
    }

    TestDataReader &m_reader;
    std::string m_cutLine;
    // The last piece ended with a CR, so an LF at the start of this one belongs to that line end.
    bool m_lfMayFollow = false;
};

} // namespace

namespace {

// False: the device failed or the test is faulty.
bool readPieces(QIODevice &device, LineCutter &cutter, ReadingLimit &limit)
{
    const auto piece = std::make_unique_for_overwrite<char[]>(pieceSize);
    bool atEnd = false;
    while (!atEnd) {
        const qint64 got = device.read(piece.get(), pieceSize);
        if (got < 0 || !limit.count(got))
            return false;
        if (got == 0)
            break;
        char *end = piece.get() + got;
        // The end-of-file mark ends the file as if nothing came after it.
        if (void *mark = std::memchr(piece.get(), EndOfFile, static_cast<std::size_t>(got))) {
            end = static_cast<char *>(mark);
            atEnd = true;
        }
        scrambleInto(piece.get(), static_cast<std::size_t>(end - piece.get()), piece.get());
        if (!cutter.cut(piece.get(), end))
            return false;
    }
    return cutter.finish();
}

} // namespace

namespace {

ReadOutcome readTestData(QIODevice &device, TestModel &model, ReadingLimit &limit)
{
    startEmpty(model);
    // Every text is a part of the file, so the file's size is about what the texts need; a
    // size stated beyond the limit is not believed.
    const qint64 stated = device.isSequential() ? 0 : device.size();
    model.textArena.renew(static_cast<std::size_t>(std::clamp<qint64>(stated, 0, MaxFileSize)));
    TestDataReader reader(model);
    LineCutter cutter(reader);
    const bool read = readPieces(device, cutter, limit);
    reader.finish();
    if (!read)
        return ReadOutcome::Faulty;
    return model.QuestionCount == 0 ? ReadOutcome::NoQuestions : ReadOutcome::Read;
}

} // namespace

ReadOutcome ReadTestData(QIODevice &device, TestModel &model, qint64 maxSize)
{
    ReadingLimit limit(maxSize);
    return readTestData(device, model, limit);
}

ReadResult ReadTestFile(const QString &path, TestModel &model)
{
    model.TestFile = path;
    startEmpty(model);
    // Unbuffered: the reader takes pieces large enough of its own, and a buffer would only copy
    // every byte once more.
    QFile file;
    QString reason;
    switch (OpenRegularFile(file, path, MaxFileSize, reason)) {
    case RegularFileOpening::Opened: {
        ReadingLimit limit(MaxFileSize);
        const ReadOutcome outcome = readTestData(file, model, limit);
        return {outcome, limit.exceeded() ? LargerThanReason(MaxFileSize) : QString()};
    }
    case RegularFileOpening::CannotOpen:
        return {ReadOutcome::Faulty, {}};
    case RegularFileOpening::Refused:
        break;
    }
    return {ReadOutcome::Faulty, reason};
}
