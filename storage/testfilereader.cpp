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

// The file's line ends are not scrambled, so once its bytes are unscrambled they read as these.
constexpr char unscrambledCr = static_cast<char>('\r' ^ Mask);
constexpr char unscrambledLf = static_cast<char>('\n' ^ Mask);


constexpr int criteriaLineCount = 3;

// Read, unscrambled and cut while it is still in the processor's cache.
constexpr std::size_t pieceSize = 256 * 1024;
// Where a file states no size: the first block, doubled as often as it fills.
constexpr std::size_t firstBlockSize = 64 * 1024;

void startEmpty(TestModel &model)
{
    model.Questions = {};
    model.textArena = {};
    model.QuestionCount = 0;
    model.LoadedCount = 0;
    model.TestName.clear();
    model.criteria = {};
}

// Takes the lines of one file in order, unscrambled, and builds the test from them. Every line
// lies in the bytes of the file kept by the test's arena, and its texts look at them there.
class TestDataReader final
{
public:
    explicit TestDataReader(TestModel &model) : m_model(model) {}

    // A non-empty line. False: the test is faulty.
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

    // The lines that follow lie in another block of bytes than those before.
    void blockChanged()
    {
        if (!m_gathering && !m_questionText.empty()) {
            m_gathered.assign(m_questionText);
            m_gathering = true;
        }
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
        m_model.Questions.resize(std::size_t{m_model.LoadedCount} + 2);
        m_model.QuestionCount = m_model.LoadedCount;
        return true;
    }

    // A text of several lines is the bytes from its first line to its last where only line ends
    // part them, as they mostly do; else its lines are gathered apart and kept once it ends.
    bool appendQuestionText(std::string_view line)
    {
        if (!question())
            return false;
        // Empty lines never get here, so an empty text means this is its first line.
        if (m_questionText.empty()) {
            m_questionText = line;
            return true;
        }
        // The file's bytes are the reader's own, in a block of the arena, so the line end between
        // two lines of a text can become the text's own.
        auto *textEnd = const_cast<char *>(m_questionText.data() + m_questionText.size());
        if (!m_gathering && line.data() == textEnd + LineEnd.size() &&
            textEnd[0] == unscrambledCr && textEnd[1] == unscrambledLf) {
            std::memcpy(textEnd, LineEnd.data(), LineEnd.size());
            m_questionText = std::string_view(m_questionText.data(),
                                              m_questionText.size() + LineEnd.size() + line.size());
            return true;
        }
        if (!m_gathering) {
            m_gathered.assign(m_questionText);
            m_gathering = true;
        }
        m_gathered.append(LineEnd).append(line);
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
        target->answer(m_optionCounter) = Text::kept(line);
        if (line.back() == Mark)
            target->correct(m_optionCounter) = 1;
        return true;
    }

    bool storeInQuestion(Text Vopros::*field, std::string_view line)
    {
        Vopros *target = question();
        if (!target)
            return false;
        target->*field = Text::kept(line);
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
        if (Vopros *target = question()) {
            target->QuestionText =
                Text::kept(m_gathering ? m_model.textArena.keep(m_gathered) : m_questionText);
        }
        m_questionText = {};
        m_gathered.clear();
        m_gathering = false;
    }

    TestModel &m_model;
    Section m_section = Section::None;
    bool m_countRead = false;
    // Wider than the file's 16-bit counters, so that a block past the last one cannot wrap round
    // onto element 0.
    std::size_t m_questionIndex = 0;
    int m_optionCounter = 0;
    int m_criteriaCounter = 0;
    // The question text so far, in the file's bytes; once gathered, the gathered one follows it.
    std::string_view m_questionText;
    bool m_gathering = false;
    std::string m_gathered;
};

// Cuts the unscrambled bytes of a file, as they come, into lines, and hands the non-empty ones
// to the reader.
class LineCutter final
{
public:
    explicit LineCutter(TestDataReader &reader) : m_reader(reader) {}

    // The bytes from next on moved to another block, which starts with them.
    void moveTo(const char *next)
    {
        m_next = next;
        m_reader.blockChanged();
    }
    // Where the line not cut yet starts.
    const char *next() const { return m_next; }

    // Cuts the lines that end before end. False: the test is faulty.
    bool cut(const char *end)
    {
        const char *next = m_next;
        if (m_lfMayFollow && next != end && *next == unscrambledLf)
            ++next;
        m_lfMayFollow = false;
        while (next != end) {
            const auto *cr = static_cast<const char *>(
                std::memchr(next, unscrambledCr, static_cast<std::size_t>(end - next)));
            if (!cr)
                break;
            if (cr != next &&
                !m_reader.readLine(std::string_view(next, static_cast<std::size_t>(cr - next))))
                return false;
            next = cr + 1;
            if (next == end)
                m_lfMayFollow = true;
            else if (*next == unscrambledLf)
                ++next;
        }
        m_next = next;
        return true;
    }

    // The last line of the file, which needs no line end.
    bool finish(const char *end)
    {
        const char *next = m_next;
        m_next = end;
        return next == end || m_reader.readLine(std::string_view(
                                  next, static_cast<std::size_t>(end - next)));
    }

private:
    TestDataReader &m_reader;
    const char *m_next = nullptr;
    // The bytes so far ended with a CR, so an LF next belongs to that line end.
    bool m_lfMayFollow = false;
};

// The file's bytes, read into blocks of the test's arena that hold them for its texts.
class FileBytes final
{
public:
    FileBytes(TextArena &arena, LineCutter &cutter, std::size_t expectedSize)
        : m_arena(arena), m_cutter(cutter)
    {
        // One byte past the stated size, so that reading finds the end of the file in the block
        // and a file that grew meanwhile is read whole all the same.
        startBlock(expectedSize == 0 ? firstBlockSize : expectedSize + 1);
    }

    // Reads and cuts the whole device. False: it failed or the test is faulty.
    bool read(QIODevice &device, ReadingLimit &limit)
    {
        for (;;) {
            if (m_filled == m_end)
                startBlock(std::size_t(m_end - m_cutter.next()) + 2 * std::size_t(m_end - m_begin));
            const std::size_t room = std::min(pieceSize, std::size_t(m_end - m_filled));
            const qint64 got = device.read(m_filled, static_cast<qint64>(room));
            if (got < 0 || !limit.count(got))
                return false;
            if (got == 0)
                return m_cutter.finish(m_filled);
            char *piece = m_filled;
            m_filled += got;
            // The end-of-file mark ends the file as if nothing came after it.
            if (auto *mark = static_cast<char *>(
                    std::memchr(piece, EndOfFile, static_cast<std::size_t>(got)))) {
                scrambleInto(piece, static_cast<std::size_t>(mark - piece), piece);
                return m_cutter.cut(mark) && m_cutter.finish(mark);
            }
            scrambleInto(piece, static_cast<std::size_t>(got), piece);
            if (!m_cutter.cut(m_filled))
                return false;
        }
    }

private:
    // A block of size bytes, which starts with the line not cut yet from the one before.
    void startBlock(std::size_t size)
    {
        const std::size_t carried = m_begin ? std::size_t(m_filled - m_cutter.next()) : 0;
        char *block = m_arena.block(std::max(size, carried + 1));
        if (carried > 0)
            std::memcpy(block, m_cutter.next(), carried);
        m_begin = block;
        m_filled = block + carried;
        m_end = block + std::max(size, carried + 1);
        m_cutter.moveTo(block);
    }

    TextArena &m_arena;
    LineCutter &m_cutter;
    char *m_begin = nullptr;
    char *m_filled = nullptr;
    char *m_end = nullptr;
};

ReadOutcome readTestData(QIODevice &device, TestModel &model, ReadingLimit &limit)
{
    startEmpty(model);
    // A size stated beyond the limit is not believed.
    const qint64 stated = device.isSequential() ? 0 : device.size();
    TestDataReader reader(model);
    LineCutter cutter(reader);
    FileBytes bytes(model.textArena, cutter,
                    static_cast<std::size_t>(std::clamp<qint64>(stated, 0, MaxFileSize)));
    const bool read = bytes.read(device, limit);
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
