#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// The platform's conversions of typed or stored text to numbers, with their exact syntax: the
// grading thresholds, the time and the count line of a test file all go through these.
namespace Numbers {

// Optional leading spaces, an optional sign, then decimal digits, or hexadecimal digits after a
// "$", "x" or "0x" prefix (any case). Decimal must fit a 32-bit signed integer. Hexadecimal is a
// 32-bit pattern, as the classic StrToInt reads it: up to $FFFFFFFF, so $FFFFFFFF is -1 and
// $80000000 the lowest integer; a minus sign in front negates that value. Anything else, a
// trailing blank included, is no number.
std::optional<std::int32_t> toInt32(std::string_view text);

// What the platform says when toInt32 refuses a text (code page 1251), the text quoted as typed.
QString notAnIntegerMessage(std::string_view text);

// The time allowed for one question: optional leading spaces, an optional sign, then a non-empty
// rest made of digits, optionally a point and digits, optionally an exponent (E or e, an optional
// sign, at least one digit). A lone point and an exponent without digits before it pass; the
// value is never used, only the syntax.
bool isTimeText(std::string_view text);

} // namespace Numbers
