// Reads any bytes as a test file and checks what every read has to leave behind: a model the
// editor can walk, values that fit one line of the file, and a test that writes and reads back
// to itself.
#include "model/controlcharacters.h"
#include "model/testmodel.h"
#include "model/vopros.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

// What one read gave.
struct Reading
{
    ReadOutcome outcome = ReadOutcome::Faulty;
    TestModel model;
};

void require(bool condition, const char *invariant)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}

void read(const QByteArray &bytes, Reading &result)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    result.outcome = readTestData(buffer, result.model);
}

// Hands the bytes out a few at a time, as a pipe or a network share may, and can fail at a set
// offset as a failing disk does.
class PieceDevice final : public QIODevice
{
public:
    PieceDevice(const QByteArray &bytes, qint64 pieceSize, qint64 failAt)
        : m_bytes(bytes), m_pieceSize(pieceSize), m_failAt(failAt)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_at == m_failAt)
            return -1;
        const qint64 end = std::min(m_failAt, static_cast<qint64>(m_bytes.size()));
        const qint64 size = std::min({maxSize, m_pieceSize, end - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<std::size_t>(size));
        m_at += size;
        return size;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pieceSize = 1;
    qint64 m_failAt = 0;
    qint64 m_at = 0;
};

// Spelt out here rather than taken from the reader, so that a wrong key there shows.
const std::array<std::string, 8> &keys()
{
    static const std::array<std::string, 8> all = {
        Cp1251::fromUnicode(u"Имя_Теста:"_s), Cp1251::fromUnicode(u"Кол_Вопросов:"_s),
        Cp1251::fromUnicode(u"Вопрос:"_s),    Cp1251::fromUnicode(u"Ответы:"_s),
        Cp1251::fromUnicode(u"Звук:"_s),      Cp1251::fromUnicode(u"Картинка:"_s),
        Cp1251::fromUnicode(u"Критерии:"_s),  Cp1251::fromUnicode(u"Время:"_s),
    };
    return all;
}

// A value came from one value line: scrambled back it holds no line end and no end of file,
// and it is no key, or it would have been read as one.
void requireValueLine(const std::string &value, const char *invariant)
{
    if (value.empty())
        return;
    const std::string scrambled = Scramble(value);
    require(scrambled.find('\r') == std::string::npos, invariant);
    require(scrambled.find('\x1a') == std::string::npos, invariant);
    for (const std::string &key : keys())
        require(value != key, invariant);
}

// lineCount bounds the question blocks, so elements past it are never written.
void requireWellFormed(const Reading &result, std::size_t lineCount)
{
    const TestModel &model = result.model;
    require(model.QuestionCount == model.LoadedCount, "QuestionCount is LoadedCount");
    require(model.Questions.empty() || model.Questions.size() == model.LoadedCount + 2u,
            "Questions has LoadedCount + 2 elements once a count was read");
    require(model.QuestionCount == 0 || model.Questions.size() >= model.QuestionCount + 1u,
            "Questions holds every question");

    const std::size_t touched = std::min(model.Questions.size(), lineCount + 1);
    for (std::size_t i = 0; i < touched; ++i) {
        const Vopros &question = model.Questions[i];
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            const Text &answer = question.answer(place);
            const std::uint8_t correct = question.correct(place);
            require(correct == 0 || correct == 1, "a mark is 0 or 1");
            require(!answer.ends_with('#') || correct == 1, "an option ending in # is marked");
            require(correct == 0 || !answer.empty(), "only an option read is marked");
            requireValueLine(answer, "an option is one value line");
        }
        requireValueLine(question.SoundFile, "a sound name is one value line");
        requireValueLine(question.PictureFile, "a picture name is one value line");
    }
    requireValueLine(model.TestName, "the title is one value line");
    requireValueLine(result.model.criteria.Five, "a criterion is one value line");
    requireValueLine(result.model.criteria.Four, "a criterion is one value line");
    requireValueLine(result.model.criteria.Three, "a criterion is one value line");
    requireValueLine(result.model.criteria.Time, "the time is one value line");
    require(!result.model.criteria.Four.empty() ? !result.model.criteria.Five.empty() : true,
            "criteria fill their places in order");
    require(!result.model.criteria.Three.empty() ? !result.model.criteria.Four.empty() : true,
            "criteria fill their places in order");
}

bool sameRead(const Reading &a, const Reading &b)
{
    return a.outcome == b.outcome && a.model.Questions == b.model.Questions &&
           a.model.QuestionCount == b.model.QuestionCount &&
           a.model.LoadedCount == b.model.LoadedCount && a.model.TestName == b.model.TestName &&
           a.model.criteria == b.model.criteria;
}

// Reading starts from an empty test, whatever the model held before.
void requireFreshStart(const QByteArray &bytes, const Reading &fresh)
{
    Reading reused;
    reused.model.Questions.resize(7);
    reused.model.Questions[3].QuestionText = "old";
    reused.model.Questions[3].Answer1 = "old#";
    reused.model.Questions[3].Correct1 = 1;
    reused.model.QuestionCount = 5;
    reused.model.TestName = "old";
    reused.model.criteria = Criteria{"9", "8", "7", "6"};
    read(bytes, reused);
    require(sameRead(fresh, reused), "a read forgets the test read before");
}

Vopros asWritten(Vopros question)
{
    for (Text *text :
         {&question.QuestionText, &question.Answer1, &question.Answer2, &question.Answer3,
          &question.Answer4, &question.Answer5, &question.SoundFile, &question.PictureFile})
        *text = blankControlCharacters(*text);
    return question;
}

Criteria asWritten(const Criteria &criteria)
{
    return {blankControlCharacters(criteria.Five), blankControlCharacters(criteria.Four),
            blankControlCharacters(criteria.Three), blankControlCharacters(criteria.Time)};
}

// Lines cut across pieces, a CR at the end of one and its LF at the start of the next included,
// read as if the bytes came at once.
void requireSameInPieces(const QByteArray &bytes, const Reading &whole)
{
    PieceDevice device(bytes, 1 + bytes.size() % 5, std::numeric_limits<qint64>::max());
    Reading pieces;
    pieces.outcome = readTestData(device, pieces.model);
    require(sameRead(whole, pieces), "a test read in pieces is the test read at once");
}

// A file that cannot be read to its end is faulty, unless its end-of-file mark comes first.
void requireReadErrorFails(const QByteArray &bytes)
{
    const qsizetype failAt = bytes.size() / 2;
    if (bytes.left(failAt).contains('\x1a'))
        return;
    PieceDevice device(bytes, 64, failAt);
    Reading failed;
    require(readTestData(device, failed.model) == ReadOutcome::Faulty,
            "a read error makes the test faulty");
}

// Writing what was read and reading it again gives the same test, control characters blanked;
// element 0 is not written.
void requireRoundTrip(const Reading &first)
{
    const TestModel &model = first.model;
    const QByteArray written = composeTestFile(model);
    Reading second;
    read(written, second);
    require(second.outcome == ReadOutcome::Read, "a written test reads");
    require(second.model.QuestionCount == model.QuestionCount, "the count reads back");
    require(second.model.TestName == blankControlCharacters(model.TestName),
            "the title reads back");
    require(second.model.criteria == asWritten(model.criteria), "the criteria read back");
    require(second.model.Questions.front() == Vopros{}, "element 0 is not written");
    require(second.model.Questions.back() == Vopros{}, "the spare element stays blank");
    for (std::size_t i = 1; i <= model.QuestionCount; ++i) {
        require(second.model.Questions[i] == asWritten(model.Questions[i]),
                "a question reads back");
    }
}

// A round trip of the largest tests takes about a second here and would stall the fuzzer; their
// reading still meets every other check.
constexpr std::uint16_t deepCheckLimit = 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Reading first;
    read(bytes, first);
    requireWellFormed(first, static_cast<std::size_t>(bytes.count('\r')) + 1);
    if (first.model.Questions.size() > deepCheckLimit)
        return 0;
    requireFreshStart(bytes, first);
    requireSameInPieces(bytes, first);
    requireReadErrorFails(bytes);
    if (first.outcome == ReadOutcome::Read)
        requireRoundTrip(first);
    return 0;
}
