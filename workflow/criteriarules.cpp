/*
 * Checks the typed grading texts in a fixed order and returns at the first one that breaks a rule.
 * Each threshold is parsed only after the one before it has passed, so the later comparisons have
 * a number to work with. The time comes last.
 */
#include "workflow/criteriarules.h"

#include "platform/numbers.h"

using namespace Qt::StringLiterals;

namespace Workflow {

namespace {

CriteriaCheck refused(const QString &message)
{
    return {false, message};
}

} // namespace

CriteriaCheck ValidateCriteria(const Criteria &criteria, std::uint16_t QuestionCount)
{
    const QString wrongCriteria = u"Неверно заполнены критерии оценки"_s;

    const std::optional<std::int32_t> five = Numbers::toInt32(criteria.Five);
    if (!five)
        return refused(wrongCriteria);
    // Equality is allowed: with 10 questions 10 passes and 11 is refused.
    if (*five > QuestionCount) {
        return refused(u"Количество вопросов в Вашем тесте - "_s + QString::number(QuestionCount) +
                       u".\rКоличество правильных ответов не может привышать этого числа."_s);
    }
    const std::optional<std::int32_t> four = Numbers::toInt32(criteria.Four);
    // Equal thresholds are refused too, so 5, 5 fails and 5, 4 passes.
    if (!four || *five <= *four)
        return refused(wrongCriteria);
    const std::optional<std::int32_t> three = Numbers::toInt32(criteria.Three);
    if (!three || *four <= *three)
        return refused(wrongCriteria);
    if (!criteria.Time.empty() && !Numbers::isTimeText(criteria.Time)) {
        return refused(u"Неверно введено время.\rДолжно быть введено одно целое или дробное "
                       u"число.\rЦелая числа от дробной отделяется точкой."_s);
    }
    return {};
}

} // namespace Workflow
