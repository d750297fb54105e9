// The parts of an HTTP answer the game reads, apart from the transfer itself,
// so that every build (and the fuzzers) reads a header the same way.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Http.h"

namespace engine {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<long> ParseRetryAfter(std::string_view value) {
    value = Trimmed(value);
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // All digits, so the only failure left is a number too large for a long: far longer than a day.
    if (error == std::errc::result_out_of_range || end != value.data() + value.size()) {
        return kLongestRetryAfterSeconds;
    }
    return std::min(seconds, kLongestRetryAfterSeconds);
}

void ReadAnswerHeader(std::string_view line, HttpResponse& response) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    if (SameLetters(Trimmed(line.substr(0, colon)), "retry-after")) {
        response.retryAfterSeconds = ParseRetryAfter(line.substr(colon + 1));
    }
}

}  // namespace engine
