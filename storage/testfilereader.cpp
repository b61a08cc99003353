#include "storage/testfile.h"

#include "platform/numbers.h"
#include "storage/testfileformat.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>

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
    Section section;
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

constexpr int criteriaLineCount = 3;

// Large enough to read a file in few calls, small enough that reading never holds a copy of it.
constexpr qint64 chunkSize = 64 * 1024;

// A fresh copy takes no more room than the value; assigning would reuse the field's buffer or
// round its capacity up, which a test of many questions pays for every text.
void keep(std::string &field, const std::string &value)
{
    field = std::string(value);
}

void startEmpty(TestModel &model, Criteria &criteria)
{
    model.Questions = {};
    model.QuestionCount = 0;
    model.LoadedCount = 0;
    model.TestName.clear();
    criteria = {};
}

// Takes the lines of one file in order and builds the test from them.
class TestDataReader final
{
public:
    TestDataReader(TestModel &model, Criteria &criteria) : m_model(model), m_criteria(criteria) {}

    // A non-empty line as it stands in the file. False: the test is faulty.
    bool readLine(std::string &line)
    {
        scrambleInPlace(line);
        const auto key = std::find_if(keys.begin(), keys.end(), [&line](const Key &candidate) {
            return candidate.text == line;
        });
        if (key == keys.end())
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
    bool readValue(const std::string &value)
    {
        switch (m_section) {
        case Section::None:
            return true;
        case Section::TestName:
            keep(m_model.TestName, value);
            return true;
        case Section::QuestionCount:
            return readCount(value);
        case Section::Question:
            return appendQuestionText(value);
        case Section::Answers:
            return readOption(value);
        case Section::Sound:
            return storeInQuestion(&Vopros::SoundFile, value);
        case Section::Picture:
            return storeInQuestion(&Vopros::PictureFile, value);
        case Section::Criteria:
            readCriterion(value);
            return true;
        case Section::Time:
            keep(m_criteria.Time, value);
            return true;
        }
        return true;
    }

    bool readCount(const std::string &value)
    {
        const std::optional<std::int32_t> count = Numbers::toInt32(value);
        if (!count)
            return false;
        m_countRead = true;
        // The counters are 16 bits wide: only the low 16 bits of the count survive.
        m_model.LoadedCount = static_cast<std::uint16_t>(*count);
        m_model.Questions.resize(std::size_t{m_model.LoadedCount} + 2);
        m_model.QuestionCount = m_model.LoadedCount;
        return true;
    }

    bool appendQuestionText(const std::string &value)
    {
        Vopros *target = question();
        if (!target)
            return false;
        // Empty lines never get here, so an empty text means this is its first line.
        if (target->QuestionText.empty()) {
            keep(target->QuestionText, value);
        } else {
            target->QuestionText += LineEnd;
            target->QuestionText += value;
        }
        return true;
    }

    bool readOption(const std::string &value)
    {
        Vopros *target = question();
        if (!target)
            return false;
        if (m_optionCounter == Vopros::PlaceCount)
            return true;
        ++m_optionCounter;
        keep(target->answer(m_optionCounter), value);
        if (value.back() == Mark)
            target->correct(m_optionCounter) = 1;
        return true;
    }

    bool storeInQuestion(std::string Vopros::*field, const std::string &value)
    {
        Vopros *target = question();
        if (!target)
            return false;
        keep(target->*field, value);
        return true;
    }

    void readCriterion(const std::string &value)
    {
        if (m_criteriaCounter == criteriaLineCount)
            return;
        ++m_criteriaCounter;
        std::string Criteria::*const thresholds[] = {&Criteria::Five, &Criteria::Four,
                                                     &Criteria::Three};
        keep(m_criteria.*thresholds[m_criteriaCounter - 1], value);
    }

    // The element of the current block; none before a count line or past the array.
    Vopros *question()
    {
        if (m_questionIndex >= m_model.Questions.size())
            return nullptr;
        return &m_model.Questions[m_questionIndex];
    }

    // A text built by appending may hold up to twice its length; a large test would pay that
    // for every question.
    void endQuestionText()
    {
        if (m_section != Section::Question)
            return;
        if (Vopros *target = question())
            target->QuestionText.shrink_to_fit();
    }

    TestModel &m_model;
    Criteria &m_criteria;
    Section m_section = Section::None;
    bool m_countRead = false;
    // Wider than the file's 16-bit counters, so that a block past the last one cannot wrap round
    // onto element 0.
    std::size_t m_questionIndex = 0;
    int m_optionCounter = 0;
    int m_criteriaCounter = 0;
};

} // namespace

bool ReadTestData(QIODevice &device, TestModel &model, Criteria &criteria)
{
    startEmpty(model, criteria);
    TestDataReader reader(model, criteria);
    std::string line;
    const auto endLine = [&line, &reader] {
        const bool ok = line.empty() || reader.readLine(line);
        line.clear();
        return ok;
    };

    std::vector<char> chunk(chunkSize);
    bool afterCr = false;
    bool atEnd = false;
    while (!atEnd) {
        const qint64 got = device.read(chunk.data(), chunkSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        const char *next = chunk.data();
        const char *const end = next + got;
        if (afterCr && *next == '\n')
            ++next;
        afterCr = false;
        while (next != end) {
            const char *stop =
                std::find_if(next, end, [](char c) { return c == '\r' || c == EndOfFile; });
            line.append(next, stop);
            if (stop == end)
                break;
            if (*stop == EndOfFile) {
                atEnd = true;
                break;
            }
            if (!endLine())
                return false;
            next = stop + 1;
            if (next == end)
                afterCr = true;
            else if (*next == '\n')
                ++next;
        }
    }
    if (!endLine())
        return false;
    reader.finish();
    return true;
}

bool ReadTestFile(const QString &path, TestModel &model, Criteria &criteria)
{
    model.TestFile = path;
    startEmpty(model, criteria);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadTestData(file, model, criteria);
}
