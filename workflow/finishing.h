#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct TestModel;
struct Vopros;

namespace Workflow {

// A stored question without a text, without any option or without any mark.
bool isBadlyFilled(const Vopros &question);

// The number of the first badly filled question of the test, if any.
std::optional<std::uint16_t> firstBadlyFilledQuestion(const TestModel &model);

// What the finishing command asks about a badly filled question.
QString exclusionQuestion(std::uint16_t number);

// Takes the question out of the test; the later ones move down one place. Its media files stay
// in the test folder, and an opened test has one question fewer to view.
void removeQuestion(TestModel &model, std::uint16_t number);

} // namespace Workflow
