#pragma once

#include "model/criteria.h"

#include <QString>

#include <cstdint>

namespace Workflow {

// The grading texts checked before a save: accepted, or refused with the message to show.
struct CriteriaCheck
{
    bool valid = true;
    QString message;

    bool operator==(const CriteriaCheck &) const = default;
};

// The thresholds for "5", "4" and "3" are whole numbers falling strictly in that order, the one
// for "5" no more than the test's questions; the time is empty or a number with a point. The
// first rule broken gives the message.
CriteriaCheck ValidateCriteria(const Criteria &criteria, std::uint16_t QuestionCount);

} // namespace Workflow
