#include "core/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

constexpr std::string_view WHITESPACE = " \t\n\v\f\r";

// At least two digits: 1 -> "01".
std::string TwoDigits(long long value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    return digits;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITESPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(WHITESPACE);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string Extensions::ToTimeString(float time) {
    if (std::isnan(time)) {
        return "00:00";
    }
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    constexpr double LIMIT = std::numeric_limits<int>::max();
    const double rounded = std::clamp(std::nearbyint(static_cast<double>(time)), 0.0, LIMIT);
    const long long seconds = static_cast<long long>(rounded);
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

float Extensions::SecondsUntilTimeStringChanges(float time, bool countingDown) {
    constexpr double kPastTheTurn = 0.001;
    const double now = time;
    double turn = countingDown ? std::ceil(now - 0.5) - 0.5 : std::floor(now + 0.5) + 0.5;
    // Below zero the text stays "00:00": the countdown's last moment is zero itself.
    if (countingDown && turn < 0.0) turn = 0.0;
    return static_cast<float>(std::abs(turn - now) + kPastTheTurn);
}

int Extensions::ToInt(std::string_view value) {
    std::string_view number = Trimmed(value);
    // from_chars takes a minus but not a plus, and must not see "+-5".
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        if (number.starts_with('-')) {
            return 0;
        }
    }
    int result = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, result);
    if (error != std::errc{} || stop != end) {
        return 0;
    }
    return result;
}

}  // namespace tessaly
