#pragma once

#include <QString>

#include <cstdint>

struct TestModel;

namespace Workflow {

// The most questions a test holds: its counters are 16-bit.
inline constexpr std::uint16_t MaxQuestionCount = 65535;

struct NextQuestionStep
{
    // False: the test is full and the question stays on screen, with the message.
    bool moved = true;
    QString message;
    // The last question of the opened file is reached: there is no next one to view.
    bool lastOfOpenedTest = false;

    bool operator==(const NextQuestionStep &) const = default;
};

// One question on. In editing, moving past the last question appends a blank one, which is a
// question of the test from then on.
NextQuestionStep GoToNextQuestion(TestModel &model);

bool HasPreviousQuestion(const TestModel &model);
// One question back; true when that is the first question.
bool GoToPreviousQuestion(TestModel &model);

} // namespace Workflow
