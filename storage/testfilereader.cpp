#include "storage/testfile.h"

#include "platform/numbers.h"
#include "platform/regularfile.h"
#include "storage/testfileformat.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
constexpr char unscrambledEndOfFile = static_cast<char>(EndOfFile ^ Mask);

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
            m_question = nullptr;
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

    void finish()
    {
        endQuestionText();
        m_model.Questions.resize(m_length);
    }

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
        m_length = std::size_t{m_model.LoadedCount} + 2;
        m_question = nullptr;
        if (m_model.Questions.size() > m_length)
            m_model.Questions.resize(m_length);
        m_model.Questions.reserve(m_length);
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
        if (m_question)
            return m_question;
        if (m_questionIndex >= m_length)
            return nullptr;
        if (m_questionIndex >= m_model.Questions.size())
            m_model.Questions.resize(m_questionIndex + 1);
        m_question = &m_model.Questions[m_questionIndex];
        return m_question;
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
    // The length of Questions that the count line gives. Each element is made when its block
    // starts, so that it is written while it is still in the cache; finish makes the rest.
    std::size_t m_length = 0;
    // Wider than the file's 16-bit counters, so that a block past the last one cannot wrap round
    // onto element 0.
    std::size_t m_questionIndex = 0;
    // The element of the current block once it is made; moving the questions forgets it.
    Vopros *m_question = nullptr;
    int m_optionCounter = 0;
    int m_criteriaCounter = 0;
    // The question text so far, in the file's bytes; once gathered, the gathered one follows it.
    std::string_view m_questionText;
    bool m_gathering = false;
    std::string m_gathered;
};

// Unscrambles the bytes of a file as they come, cuts them into lines and hands the non-empty
// ones to the reader. Unscrambling and finding the line ends is one pass over 64 bytes at a time,
// which notes where the lines end without a branch for each; the lines are handed over after it,
// so that what the reader does with them does not interrupt the pass.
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

    // Unscrambles the size bytes at piece, which follow those before, and cuts the lines that end
    // among them. fileEnd: where the end-of-file mark stands, if it is among them; nothing after
    // it is read. False: the test is faulty.
    bool cut(char *piece, std::size_t size, const char *&fileEnd)
    {
        for (std::size_t at = 0; at < size && !fileEnd; at += windowSize) {
            if (!cutWindow(piece + at, std::min(windowSize, size - at), fileEnd))
                return false;
        }
        return true;
    }

    // The last line of the file, which needs no line end.
    bool finish(const char *end) { return lineEndsAt(end); }

private:
    bool lineEndsAt(const char *end)
    {
        const char *begin = m_next;
        // An LF after a CR belongs to that line end.
        if (m_afterCr && begin != end && *begin == unscrambledLf)
            ++begin;
        m_afterCr = true;
        m_next = end + 1;
        return begin == end ||
               m_reader.readLine(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }

    // So much is unscrambled before its lines go to the reader: the bytes are still in the
    // processor's nearest cache, and where its lines end fits on the stack.
    static constexpr std::size_t windowSize = 8 * 1024;
    static constexpr std::size_t groupSize = 64;
    // Every group writes four ends, whether it has them or not.
    static constexpr int spareEnds = 4;

    // As std::popcount, without the call that it is where the processor may lack the instruction.
    static int bitCount(std::uint64_t bits)
    {
        bits -= (bits >> 1) & 0x5555555555555555u;
        bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<int>((bits * 0x0101010101010101u) >> 56);
    }

    // Unscrambles the group at piece + at; notes where its line ends stand, those before the
    // end-of-file mark if it has one.
    static std::uint16_t *unscrambleGroup(char *window, std::uint16_t at, std::uint16_t *ends,
                                          const char *&fileEnd)
    {
        char *group = window + at;
        std::uint64_t crs = 0;
        bool endOfFileFound = false;
#if defined(__SSE2__)
        const __m128i mask = _mm_set1_epi8(static_cast<char>(Mask));
        const __m128i cr = _mm_set1_epi8(unscrambledCr);
        const __m128i endOfFile = _mm_set1_epi8(unscrambledEndOfFile);
        __m128i endsOfFile = _mm_setzero_si128();
        for (std::size_t part = 0; part < groupSize / 16; ++part) {
            auto *bytes = reinterpret_cast<__m128i *>(group + 16 * part);
            const __m128i plain = _mm_xor_si128(_mm_loadu_si128(bytes), mask);
            _mm_storeu_si128(bytes, plain);
            crs |= std::uint64_t{static_cast<std::uint16_t>(
                       _mm_movemask_epi8(_mm_cmpeq_epi8(plain, cr)))}
                   << (16 * part);
            endsOfFile = _mm_or_si128(endsOfFile, _mm_cmpeq_epi8(plain, endOfFile));
        }
        endOfFileFound = _mm_movemask_epi8(endsOfFile) != 0;
#else
        for (std::size_t i = 0; i < groupSize; ++i) {
            group[i] = static_cast<char>(static_cast<unsigned char>(group[i]) ^ Mask);
            crs |= std::uint64_t{group[i] == unscrambledCr} << i;
            endOfFileFound = endOfFileFound || group[i] == unscrambledEndOfFile;
        }
#endif
        if (endOfFileFound) [[unlikely]] {
            const auto *mark =
                static_cast<const char *>(std::memchr(group, unscrambledEndOfFile, groupSize));
            fileEnd = mark;
            const auto before = static_cast<unsigned>(mark - group);
            crs &= (std::uint64_t{1} << before) - 1;
        }
        const int count = bitCount(crs);
        for (int i = 0; i < spareEnds; ++i) {
            ends[i] = static_cast<std::uint16_t>(at + std::countr_zero(crs));
            crs &= crs - 1;
        }
        for (int i = spareEnds; i < count; ++i) {
            ends[i] = static_cast<std::uint16_t>(at + std::countr_zero(crs));
            crs &= crs - 1;
        }
        return ends + count;
    }

    bool cutWindow(char *window, std::size_t size, const char *&fileEnd)
    {
        std::array<std::uint16_t, windowSize + spareEnds> ends;
        std::uint16_t *noted = ends.data();
        std::size_t at = 0;
        for (; size - at >= groupSize && !fileEnd; at += groupSize)
            noted = unscrambleGroup(window, static_cast<std::uint16_t>(at), noted, fileEnd);
        for (; at < size && !fileEnd; ++at) {
            window[at] = static_cast<char>(static_cast<unsigned char>(window[at]) ^ Mask);
            if (window[at] == unscrambledEndOfFile)
                fileEnd = window + at;
            else if (window[at] == unscrambledCr)
                *noted++ = static_cast<std::uint16_t>(at);
        }
        for (const std::uint16_t *end = ends.data(); end != noted; ++end) {
            if (!lineEndsAt(window + *end))
                return false;
        }
        return true;
    }

    TestDataReader &m_reader;
    const char *m_next = nullptr;
    bool m_afterCr = false;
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
            const char *fileEnd = nullptr;
            if (!m_cutter.cut(piece, static_cast<std::size_t>(got), fileEnd))
                return false;
            if (fileEnd)
                return m_cutter.finish(fileEnd);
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
    const auto expected = static_cast<std::size_t>(std::clamp<qint64>(stated, 0, MaxFileSize));
    TestDataReader reader(model);
    LineCutter cutter(reader);
    FileBytes bytes(model.textArena, cutter, expected);
    const bool read = bytes.read(device, limit);
    reader.finish();
    if (!read)
        return ReadOutcome::Faulty;
    return model.QuestionCount == 0 ? ReadOutcome::NoQuestions : ReadOutcome::Read;
}

} // namespace

ReadOutcome readTestData(QIODevice &device, TestModel &model, qint64 maxSize)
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
    switch (openRegularFile(file, path, MaxFileSize, reason)) {
    case RegularFileOpening::Opened: {
        ReadingLimit limit(MaxFileSize);
        const ReadOutcome outcome = readTestData(file, model, limit);
        return {outcome, limit.exceeded() ? largerThanReason(MaxFileSize) : QString()};
    }
    case RegularFileOpening::CannotOpen:
        return {ReadOutcome::Faulty, {}};
    case RegularFileOpening::Refused:
        break;
    }
    return {ReadOutcome::Faulty, reason};
}
