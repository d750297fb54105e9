#pragma once
// The averages speed-solvers compare, computed as their community does: the
// best single solve, and averages of the last 5, 12 and 100 solves with the
// fastest and slowest few left out (one each of 5 and of 12, five each of 100),
// so one lucky or ruined solve does not decide an average.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessaly {

struct SolveAverages {
    // In milliseconds; nullopt while there are fewer solves than the figure needs.
    std::optional<std::int64_t> best;
    std::optional<std::int64_t> averageOf5;
    std::optional<std::int64_t> averageOf12;
    std::optional<std::int64_t> averageOf100;
    bool operator==(const SolveAverages&) const = default;
};

// The figures of a history of solve times in milliseconds, oldest first.
SolveAverages AveragesOf(std::span<const std::int64_t> times);

// The mean of the last `count` times with the `trimmed` fastest and slowest of them
// left out, rounded to the nearest millisecond; nullopt with fewer than `count` times.
std::optional<std::int64_t> TrimmedAverageOfLast(std::span<const std::int64_t> times, std::size_t count,
                                                 std::size_t trimmed);

// A solve time as a stopwatch shows it: seconds with milliseconds ("12.345"), and
// minutes before them from one minute on ("1:05.004").
std::string SolveTimeText(std::int64_t milliseconds);

// A size's line of figures: "4×4 — best 12.345 · ao5 15.210 · ao12 16.004", each figure
// only once there are solves enough for it, and the size alone before the first solve.
std::string AveragesLine(int columns, int rows, const SolveAverages& averages);

}  // namespace tessaly
