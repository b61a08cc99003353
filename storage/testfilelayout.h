#pragma once

#include "model/testmodel.h"
#include "storage/keyvalue.h"
#include "storage/testfileformat.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace TestFileFormat {

// Where a value line of the file comes from in the test.
struct ValuePlace
{
    KeyValue::Field field = KeyValue::Field::Title;
    std::uint16_t question = 0;
    int place = 0;
};

// Hands the lines of the file, in order and as their plain text, to lines.fixed(text) and
// lines.value(text, place, suffix); suffix: a character that goes after the text, NoSuffix for
// none (optionSuffix gives an option's). One walk for composing the
// file, measuring it and checking its values, so that none of them can differ from the others.
template <typename Lines> void walkTestFile(const TestModel &model, Lines &lines)
{
    using Field = KeyValue::Field;
    const std::vector<Vopros> &Questions = model.Questions;
    const std::uint16_t QuestionCount = model.QuestionCount;
    const Criteria &criteria = model.criteria;
    std::array<char, std::numeric_limits<std::uint16_t>::digits10 + 1> count{};
    const auto countEnd =
        std::to_chars(count.data(), count.data() + count.size(), QuestionCount).ptr;

    lines.fixed(TestNameKey);
    lines.value(model.TestName, {Field::Title});
    lines.fixed(QuestionCountKey);
    lines.fixed(std::string_view(count.data(), static_cast<std::size_t>(countEnd - count.data())));

    // A model shorter than its count still gets a block for every counted question, so that the
    // count line never promises more blocks than the file holds.
    const Vopros blank;
    for (std::uint16_t i = 1; i <= QuestionCount && i != 0; ++i) {
        const Vopros &question = i < Questions.size() ? Questions[i] : blank;
        lines.fixed(QuestionKey);
        lines.value(question.QuestionText, {Field::QuestionText, i});
        lines.fixed(AnswersKey);
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            const Text &option = question.answer(place);
            lines.value(option, {Field::Answer, i, place},
                        optionSuffix(option, question.correct(place) != 0));
        }
        if (!question.SoundFile.empty()) {
            lines.fixed(SoundKey);
            lines.value(question.SoundFile, {Field::SoundFile, i});
        }
        if (!question.PictureFile.empty()) {
            lines.fixed(PictureKey);
            lines.value(question.PictureFile, {Field::PictureFile, i});
        }
    }

    lines.fixed(CriteriaKey);
    lines.value(criteria.Five, {Field::Criterion, 0, 1});
    lines.value(criteria.Four, {Field::Criterion, 0, 2});
    lines.value(criteria.Three, {Field::Criterion, 0, 3});
    if (!criteria.Time.empty()) {
        lines.fixed(TimeKey);
        lines.value(criteria.Time, {Field::Time});
    }
    lines.fixed({});
}

} // namespace TestFileFormat
