// Floating-point text conversions with the results of std::to_chars (shortest form) and
// std::from_chars (chars_format::general), for standard libraries that lack the floating-point
// overloads (the browser build's). The desktop build uses the standard ones; its tests hold
// these to the same bytes.
#pragma once

#include <charconv>

namespace engine {

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter
// (fixed on a tie): what std::to_chars(first, last, value) writes.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);

// What std::from_chars(first, last, value, chars_format::general) reads: an optional '-',
// then digits with an optional point and exponent, or inf / infinity / nan; no leading blanks
// or '+'. Out of range leaves `value` as it was.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace engine
