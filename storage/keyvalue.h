#pragma once

#include "model/testmodel.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// A value of a test that no test file can hold: a line whose text equals one of the eight keys
// is read as that key, by the editor and by the test-running program alike.
struct KeyValue
{
    enum class Field { Title, QuestionText, Answer, SoundFile, PictureFile, Criterion, Time };

    Field field = Field::Title;
    // The question 1..QuestionCount; 0 for the title, the criteria and the time.
    std::uint16_t question = 0;
    // The option's place 1..5, or the criterion's 1..3 (the marks "5", "4", "3"); else 0.
    int place = 0;
    // The key the value equals.
    std::string_view key;

    bool operator==(const KeyValue &) const = default;
};

// Whether a line of a test file, before scrambling, is one of the eight keys.
bool isKeyLine(std::string_view line);
// The key that line equals, if any.
std::optional<std::string_view> keyEqualTo(std::string_view line);

// The first value, in the order of the file, that WriteTestFile would write as a line equal to a
// key; none when the test can be written. A marked option gets its "#" and is safe.
std::optional<KeyValue> findKeyValue(const TestModel &model);

// The editor's message for such a value, naming the question.
QString keyValueMessage(const KeyValue &value);
