#pragma once

#include <string>

// The grading texts exactly as typed: thresholds for the marks "5", "4", "3" and the minutes
// allowed for one question (empty: no limit).
struct Criteria
{
    std::string Five;
    std::string Four;
    std::string Three;
    std::string Time;

    bool operator==(const Criteria &) const = default;
};
