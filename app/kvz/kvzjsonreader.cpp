/*
 * Reads a test from JSON as a stream, without holding the document in memory. RapidJSON pulls
 * characters from a device a piece at a time and reports each value to a handler, which fills the
 * test directly. The handler is a state machine: brackets move it between states, a key chooses
 * the field, and the next value goes there. Returning false at an unexpected event stops the
 * parse. The outcome is a test or nothing; a caller who wants the reason has to read the JSON
 * another way.
 */
#include "app/kvz/kvzjsonreader.h"

#include "platform/cp1251.h"
#include "platform/regularfile.h"
#include "storage/testfileformat.h"

#include <QIODevice>

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace {

// RapidJSON's input stream over a device, a piece at a time.
class DeviceStream final
{
public:
    using Ch = char;

    DeviceStream(QIODevice &device, qint64 maxSize)
        : m_device(device), m_piece(new char[pieceSize]), m_limit(maxSize)
    {
    }

    // Looks without advancing and fetches the next piece when the current one is used up; both
    // pointers start equal, so the first call fetches too. The '\0' returned when nothing is left
    // is what RapidJSON takes as the end of input.
    Ch Peek()
    {
        if (m_next == m_end)
            refill();
        return m_next == m_end ? '\0' : *m_next;
    }
    Ch Take()
    {
        const Ch c = Peek();
        // At the end of input there is nothing to step over, so the '\0' can be taken repeatedly.
        if (m_next != m_end)
            ++m_next;
        return c;
    }
    std::size_t Tell() const { return m_consumed + std::size_t(m_next - m_piece.get()); }
    bool failed() const { return m_failed; }

    // Only for parsing in place, which this stream does not offer.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch *) { return 0; }

private:
    static constexpr qint64 pieceSize = 64 * 1024;

    void refill()
    {
        if (m_failed)
            return;
        m_consumed += std::size_t(m_end - m_piece.get());
        const qint64 got = m_device.read(m_piece.get(), pieceSize);
        // A negative count is a device error and is not passed to the limit. Once set, the flag
        // stops further reading, but the parser just sees the input end, so readTestJson has to
        // ask failed() itself.
        m_failed = got < 0 || !m_limit.count(got);
        m_next = m_piece.get();
        m_end = m_next + (got > 0 ? got : 0);
    }

    QIODevice &m_device;
    std::unique_ptr<char[]> m_piece;
    const char *m_next = nullptr;
    const char *m_end = nullptr;
    std::size_t m_consumed = 0;
    ReadingLimit m_limit;
    bool m_failed = false;
};

// The handler of RapidJSON's reader: the fixed shape of a test, and false (stop) at anything
// else. Keys a test does not have are skipped with whatever they hold.
class TestHandler final
{
public:
    // The empty element 0 puts question n at index n, as testFromJson does.
    explicit TestHandler(TestModel &test) : m_test(test) { m_test.Questions.emplace_back(); }

    // The questions are required, while the title, the criteria and the time may be missing. Done
    // is reached when the outermost object closes.
    bool complete() const { return (m_seen & questionsKey) != 0 && m_state == State::Done; }

    bool Null() { return scalar(Kind::Other); }
    bool Bool(bool value)
    {
        m_bool = value;
        return scalar(Kind::Bool);
    }
    bool Int(int) { return scalar(Kind::Other); }
    bool Uint(unsigned) { return scalar(Kind::Other); }
    bool Int64(std::int64_t) { return scalar(Kind::Other); }
    bool Uint64(std::uint64_t) { return scalar(Kind::Other); }
    bool Double(double) { return scalar(Kind::Other); }
    bool RawNumber(const char *, rapidjson::SizeType, bool) { return scalar(Kind::Other); }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        // The view is good just for this call, so scalar converts the text before it returns.
        m_string = std::string_view(text, length);
        return scalar(Kind::String);
    }

    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_skipped > 0)
            return true;
        const std::string_view key(text, length);
        if (m_state == State::Root)
            return rootKey(key);
        if (m_state != State::Question)
            return false;
        // An unknown key leaves this value in place, and scalar or open then passes over what
        // follows it.
        m_field = Field::Skipped;
        const struct
        {
            std::string_view name;
            Field field;
        } fields[] = {{"text", Field::Text},
                      {"sound", Field::Sound},
                      {"picture", Field::Picture},
                      {"answers", Field::Answers},
                      {"correct", Field::Correct}};
        for (const auto &[name, field] : fields) {
            // The bit comes from the field's position in the enumeration: Text gives 1, Sound 2,
            // Picture 4, Answers 8, Correct 16.
            if (key == name)
                return take(m_questionSeen, 1u << unsigned(field), field);
        }
        return true;
    }

private:
    enum class State { Start, Root, Questions, Question, Answers, Correct, Criteria, Done };
    enum class Field {
        Text,
        Sound,
        Picture,
        Answers,
        Correct,
        Title,
        QuestionList,
        Criteria,
        Time,
        Skipped
    };
    enum class Kind { String, Bool, Other };

    // Bits of m_seen for the keys of the outer object. Those of a question are kept apart in
    // m_questionSeen, which starts again with each question.
    static constexpr unsigned titleKey = 1, questionsKey = 2, criteriaKey = 4, timeKey = 8;
    static constexpr std::size_t maxQuestions = std::numeric_limits<std::uint16_t>::max();
    // Far below any nesting the other reader refuses, so that both take the same documents.
    static constexpr int maxSkippedDepth = 256;

    bool take(unsigned &seen, unsigned bit, Field field)
    {
        // Which of two equal keys counts is the other reader's to say.
        if (seen & bit)
            return false;
        seen |= bit;
        m_field = field;
        return true;
    }

    bool rootKey(std::string_view key)
    {
        m_field = Field::Skipped;
        if (key == "title")
            return take(m_seen, titleKey, Field::Title);
        if (key == "questions")
            return take(m_seen, questionsKey, Field::QuestionList);
        if (key == "criteria")
            return take(m_seen, criteriaKey, Field::Criteria);
        if (key == "time")
            return take(m_seen, timeKey, Field::Time);
        return true;
    }

    // Picture is what remains: scalar has already passed over skipped fields and refused Answers
    // and Correct.
    Text &textOf(Vopros &question) const
    {
        return m_field == Field::Text    ? question.QuestionText
               : m_field == Field::Sound ? question.SoundFile
                                         : question.PictureFile;
    }

    // The string just read in code page 1251, kept by the test's arena.
    Text converted()
    {
        // The buffer is a member used again for the next string, so the text has to be kept in the
        // arena before then.
        Cp1251::fromUtf8(m_string, m_converted);
        return Text::kept(m_test.textArena.keep(m_converted));
    }

    // Stores a plain value where the state and the last key say it belongs, or returns false when
    // its kind does not fit there. Numbers and null arrive as Other, so they pass just inside
    // skipped values.
    bool scalar(Kind kind)
    {
        if (m_skipped > 0)
            return true;
        switch (m_state) {
        case State::Root:
            if (m_field == Field::Skipped)
                return true;
            if (kind != Kind::String || (m_field != Field::Title && m_field != Field::Time))
                return false;
            (m_field == Field::Title ? m_test.TestName : m_test.criteria.Time) =
                Cp1251::fromUtf8(m_string);
            return true;
        case State::Question:
            if (m_field == Field::Skipped)
                return true;
            if (kind != Kind::String || m_field == Field::Answers || m_field == Field::Correct)
                return false;
            textOf(m_test.Questions.back()) = converted();
            return true;
        case State::Answers:
            // m_place counts the places already filled, so a full row refuses one more entry.
            // Raising it first gives the place itself, counted from 1.
            if (kind != Kind::String || m_place == Vopros::PlaceCount)
                return false;
            m_test.Questions.back().answer(++m_place) = converted();
            return true;
        case State::Correct:
            if (kind != Kind::Bool || m_place == Vopros::PlaceCount)
                return false;
            m_test.Questions.back().correct(++m_place) = m_bool ? 1 : 0;
            return true;
        case State::Criteria: {
            if (kind != Kind::String || m_place == 3)
                return false;
            std::string *const thresholds[] = {&m_test.criteria.Five, &m_test.criteria.Four,
                                               &m_test.criteria.Three};
            *thresholds[m_place++] = Cp1251::fromUtf8(m_string);
            return true;
        }
        case State::Start:
        case State::Questions:
        case State::Done:
            return false;
        }
        return false;
    }

    bool open(bool object)
    {
        // The outermost bracket of a skipped value counts as 1. In {"extra": [[1]]} the count goes
        // to 1, then 2, and the closing brackets bring it back to 0. Depth 256 passes and 257
        // stops the parse.
        if (m_skipped > 0)
            return ++m_skipped <= maxSkippedDepth;
        if (m_state == State::Start) {
            m_state = State::Root;
            // The document has to be an object; an array at the top stops the parse here.
            return object;
        }
        if ((m_state == State::Root || m_state == State::Question) && m_field == Field::Skipped) {
            m_skipped = 1;
            return true;
        }
        // Each array of answers, marks or thresholds fills its places from the start.
        m_place = 0;
        switch (m_state) {
        case State::Root:
            if (object)
                return false;
            if (m_field == Field::QuestionList)
                m_state = State::Questions;
            else if (m_field == Field::Criteria)
                m_state = State::Criteria;
            else
                return false;
            return true;
        case State::Questions:
            // The size includes the placeholder. At 65535 elements there are 65534 questions and
            // one more fits; at 65536 the limit is reached.
            if (!object || m_test.Questions.size() > maxQuestions)
                return false;
            m_test.Questions.emplace_back();
            m_questionSeen = 0;
            m_field = Field::Skipped;
            m_state = State::Question;
            return true;
        case State::Question:
            if (object)
                return false;
            if (m_field == Field::Answers)
                m_state = State::Answers;
            else if (m_field == Field::Correct)
                m_state = State::Correct;
            else
                return false;
            return true;
        default:
            return false;
        }
    }

    // Undoes what open did: it leaves one level of a skipped value, or returns to the state around
    // the bracket.
    bool close()
    {
        if (m_skipped > 0) {
            --m_skipped;
            return true;
        }
        switch (m_state) {
        case State::Root:
            m_state = State::Done;
            return true;
        case State::Questions:
            // A size of 1 is the placeholder alone, so an empty list of questions is refused.
            if (m_test.Questions.size() < 2)
                return false;
            m_test.QuestionCount = static_cast<std::uint16_t>(m_test.Questions.size() - 1);
            m_state = State::Root;
            return true;
        case State::Question: {
            // As testFromJson takes it: a text that ends in "#" is marked.
            Vopros &question = m_test.Questions.back();
            // Done when the question closes because "answers" and "correct" may come in either
            // order. Marking while the answers are read would let a later false in "correct" undo
            // it.
            for (int place = 1; place <= Vopros::PlaceCount; ++place) {
                if (question.answer(place).ends_with(TestFileFormat::Mark))
                    question.correct(place) = 1;
            }
            m_state = State::Questions;
            return true;
        }
        case State::Answers:
        case State::Correct:
            m_state = State::Question;
            return true;
        case State::Criteria:
            m_state = State::Root;
            return true;
        default:
            return false;
        }
    }

    TestModel &m_test;
    State m_state = State::Start;
    Field m_field = Field::Skipped;
    unsigned m_seen = 0;
    unsigned m_questionSeen = 0;
    // Places filled so far in the array being read.
    int m_place = 0;
    // Open brackets inside a value being skipped; 0 when nothing is skipped.
    int m_skipped = 0;
    bool m_bool = false;
    std::string_view m_string;
    std::string m_converted;
};

} // namespace

namespace Kvz {

std::optional<TestModel> readTestJson(QIODevice &json, qint64 maxSize)
{
    TestModel test;
    // Half the size of the input: a Cyrillic letter takes two bytes in UTF-8 and one in code page
    // 1251. A sequential device cannot tell its size in advance, so it gives 0.
    test.textArena.renew(json.isSequential() ? 0 : static_cast<std::size_t>(json.size() / 2));
    TestHandler handler(test);
    DeviceStream stream(json, maxSize);
    rapidjson::Reader reader;
    // Validation makes malformed UTF-8 an error. Iterative parsing keeps the nesting on the
    // parser's own stack, so deeply nested input does not use up the call stack.
    constexpr unsigned flags =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    // A clean parse is not enough. A failed read looks like the end of input, so a document that
    // was already whole would pass without failed(), and {} parses well but holds no questions,
    // which complete() catches.
    if (reader.Parse<flags>(stream, handler).IsError() || stream.failed() || !handler.complete())
        return std::nullopt;
    return test;
}

} // namespace Kvz
