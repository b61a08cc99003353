#pragma once

#include <QString>

#include <cstdint>

struct TestModel;

namespace Workflow {

// The most questions a test holds: its counters are 16-bit.
inline constexpr std::uint16_t MaxQuestionCount = 65535;

// What a command that would add a question beyond MaxQuestionCount says.
QString fullTestMessage();

// How the question screen offers to move: the number it shows and its two navigation buttons.
struct QuestionNavigation
{
    // The current question's number; empty while no question has been shown.
    QString number;
    bool back = false;
    bool forward = false;

    bool operator==(const QuestionNavigation &) const = default;
};

// Decided from the model alone, wherever the question on screen or the mode changes: back from
// any question after the first; forward while editing, where past the last it appends one, and
// in an opened test while questions of the file lie ahead.
QuestionNavigation navigationOf(const TestModel &model);

struct NextQuestionStep
{
    // False: the test is full and the question stays on screen, with the message.
    bool moved = true;
    QString message;

    bool operator==(const NextQuestionStep &) const = default;
};

// One question on. In editing, moving past the last question appends a blank one, which is a
// question of the test from then on.
NextQuestionStep goToNextQuestion(TestModel &model);

// One question back; the caller has seen that navigationOf offers it.
void goToPreviousQuestion(TestModel &model);

} // namespace Workflow
