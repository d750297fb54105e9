/*
 * Passes straight through to std::from_chars and std::to_chars when the library announces their
 * floating-point forms, and otherwise builds on strtod, strtof and snprintf. In that fallback both
 * readers share ParseWith, which screens the text, copies it and turns the C results into error
 * codes, while writing tries rising precision until the text reads back.
 */
#include "engine/NumberText.h"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result ShortestToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

#else

namespace {

// strtod also takes spaces, a plus and hexadecimal; from_chars takes none of them.
bool StartsLikeDecimal(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (at == last) return false;
    if (*at == '0' && at + 1 != last && (at[1] == 'x' || at[1] == 'X')) return false;
    // The letters let inf and nan through in either case; a word such as "index" passes here and
    // is turned down by the parser.
    return *at == '.' || (*at >= '0' && *at <= '9') || *at == 'i' || *at == 'I' || *at == 'n' || *at == 'N';
}

template <class Number>
std::from_chars_result ParseWith(const char* first, const char* last, Number& value,
                                 Number (*parse)(const char*, char**)) {
    if (!StartsLikeDecimal(first, last)) return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // the parser needs an end mark
    char* stop = nullptr;
    // A successful parse does not reset errno, so an old ERANGE would look like a new one.
    errno = 0;
    const Number parsed = parse(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    // Offsets in the copy match the source: for "1.5x" the parser stops 3 characters in, so end
    // points at the x.
    const char* end = first + (stop - text.c_str());
    // ERANGE may also come with a tiny nonzero result, which is kept; only infinity or zero is
    // reported, with value left untouched.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ParseWith<double>(first, last, value, &std::strtod);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ParseWith<float>(first, last, value, &std::strtof);
}

std::to_chars_result ShortestToChars(char* first, char* last, float value) {
    char text[48];
    int length = 0;
    if (!std::isfinite(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
    } else {
        // Nine significant digits always read back; the first count that does is the shortest.
        for (int digits = 1; digits <= 9; ++digits) {
            // 0.1f stops at one digit, while 16777216 needs eight, because seven give 16777220.
            length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(text, nullptr) == value) break;
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

#endif

}  // namespace engine
