/*
 * Computes trimmed averages over a list of solve times and turns times and averages into display
 * text. AveragesOf takes the best from the whole list but asks TrimmedAverageOfLast for figures
 * over its tail, so the times must come in oldest first. A figure without enough solves stays
 * nullopt, and AveragesLine then leaves it out.
 */
#include "core/SolveAverages.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace tessaly {

std::optional<std::int64_t> TrimmedAverageOfLast(std::span<const std::int64_t> times, std::size_t count,
                                                 std::size_t trimmed) {
    // Trimming both ends must leave at least one time, otherwise the division below would be by
    // zero.
    if (count == 0 || times.size() < count || 2 * trimmed >= count) return std::nullopt;
    // Sorting happens on a copy, since the caller's span is read-only and its order tells which
    // solves are the latest.
    std::vector<std::int64_t> last(times.end() - static_cast<std::ptrdiff_t>(count), times.end());
    std::sort(last.begin(), last.end());
    const auto kept = std::span(last).subspan(trimmed, count - 2 * trimmed);
    const std::int64_t sum = std::accumulate(kept.begin(), kept.end(), std::int64_t{0});
    // Adding half the divisor before dividing rounds in whole numbers: three kept times with sum
    // 32 give (64 + 3) / 6 = 11.
    const auto keptCount = static_cast<std::int64_t>(kept.size());
    // Halves round up, as a stopwatch's display would.
    return (2 * sum + keptCount) / (2 * keptCount);
}

SolveAverages AveragesOf(std::span<const std::int64_t> times) {
    SolveAverages averages;
    if (!times.empty()) averages.best = *std::min_element(times.begin(), times.end());
    averages.averageOf5 = TrimmedAverageOfLast(times, 5, 1);
    averages.averageOf12 = TrimmedAverageOfLast(times, 12, 1);
    averages.averageOf100 = TrimmedAverageOfLast(times, 100, 5);
    return averages;
}

std::string SolveTimeText(std::int64_t milliseconds) {
    // A negative time shows as "0.000". Minutes are not carried into hours, so 3600000 gives
    // "60:00.000".
    const std::int64_t ms = std::max<std::int64_t>(0, milliseconds);
    const long long minutes = ms / 60000;
    const long long seconds = ms / 1000 % 60;
    const long long thousandths = ms % 1000;
    char text[32];
    if (minutes > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", minutes, seconds, thousandths);
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld", seconds, thousandths);
    }
    return text;
}

std::string AveragesLine(int columns, int rows, const SolveAverages& averages) {
    std::string line = std::to_string(columns) + "\u00d7" + std::to_string(rows);
    // The dash stands before the first figure shown, and add switches to the dot only after
    // writing one, so a missing figure leaves no stray mark.
    const char* separator = " \u2014 ";
    auto add = [&](const char* name, const std::optional<std::int64_t>& figure) {
        if (!figure) return;
        line += separator;
        line += name;
        line += " " + SolveTimeText(*figure);
        separator = " \u00b7 ";
    };
    add("best", averages.best);
    add("ao5", averages.averageOf5);
    add("ao12", averages.averageOf12);
    return line;
}

}  // namespace tessaly
