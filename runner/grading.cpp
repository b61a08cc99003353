/*
 * Turns the test's three grading texts into thresholds, or into a reason for giving no mark, and
 * then a count of correct answers into a mark.
 */
#include "runner/grading.h"

#include "platform/numbers.h"

using namespace Qt::StringLiterals;

GradingScheme gradingSchemeFrom(const Criteria &criteria)
{
    if (criteria.Five.empty() && criteria.Four.empty() && criteria.Three.empty())
        return {std::nullopt, u"В тесте нет критериев оценки, поэтому оценка не ставится."_s};
    const auto five = Numbers::toInt32(criteria.Five);
    const auto four = Numbers::toInt32(criteria.Four);
    const auto three = Numbers::toInt32(criteria.Three);
    // One unreadable text discards all three.
    if (!five || !four || !three)
        return {std::nullopt,
                u"Критерии оценки в тесте неполны или неисправны, поэтому оценка не ставится."_s};
    return {std::array<int, 3>{*five, *four, *three}, {}};
}

QString markFor(const GradingScheme &scheme, int correctAnswers)
{
    if (!scheme.thresholds)
        return {};
    // Tested from the highest down: with 9, 7 and 5, seven correct answers miss 9, reach 7 and
    // earn "4".
    const auto &[five, four, three] = *scheme.thresholds;
    if (correctAnswers >= five)
        return u"5"_s;
    if (correctAnswers >= four)
        return u"4"_s;
    if (correctAnswers >= three)
        return u"3"_s;
    return u"2"_s;
}
