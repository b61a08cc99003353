#pragma once

#include "print/printdocument.h"
#include "print/printedquestion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Criteria;

// The blocks a printed document is made of. Texts are code page 1251, and every paragraph ends
// with a CR.

// The title paragraph and an empty one after it.
std::string TitleBlock(std::string_view testName);

// The paragraph of one answer, " (правильный)" after a correct one when marks are printed;
// nothing for an empty answer.
std::optional<std::string> AnswerLine(std::string_view text, bool correct, bool markCorrect);

// The number, the text's non-empty lines, the answers, the sound and picture names and the
// picture. A picture that could not be read ends the composition where it would stand.
void QuestionBlock(const PrintedQuestion &question, bool markCorrect, PrintDocument &document);

// The grading criteria from the boxes as typed. A bound is worked out from the threshold above
// it, and the composition ends with the number conversion's message when that threshold is no
// whole number.
void CriteriaBlock(std::uint16_t questionCount, const Criteria &criteria, PrintDocument &document);
