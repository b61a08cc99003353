#pragma once

#include "model/criteria.h"

#include <QString>

#include <array>
#include <optional>

// The marks "5", "4" and "3" by the test's thresholds; fewer correct answers than the last earn
// "2".
struct GradingScheme
{
    // The thresholds for "5", "4" and "3"; empty when the test has no usable scheme.
    std::optional<std::array<int, 3>> thresholds;
    // Why no mark is given, for the pupil and the teacher; empty with thresholds.
    QString whyNoMark;
};

// The scheme of the test's grading texts. Without all three thresholds as whole numbers (a file
// may lack them, or hold anything), there is no mark and whyNoMark says why.
GradingScheme gradingSchemeFrom(const Criteria &criteria);

// "5", "4", "3" or "2"; an empty string when the scheme gives no mark.
QString markFor(const GradingScheme &scheme, int correctAnswers);
