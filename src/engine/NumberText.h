// Decimal floating-point numbers to and from text, exactly as std::from_chars
// and std::to_chars do, also on standard libraries that have only their
// integer forms (the browser build's libc++).
#pragma once

#include <charconv>

namespace engine {

// Reads a number in the form std::from_chars takes: no leading spaces or plus,
// the C locale, nothing read past `last`.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The shortest text that reads back as `value`.
std::to_chars_result ShortestToChars(char* first, char* last, float value);

}  // namespace engine
