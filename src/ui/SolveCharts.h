#pragma once
// The numbers behind the statistics screen's graphs, with no drawing in them:
// axes with round ticks, the series of times and their running averages, the
// personal bests, the histogram's bins and the moves per second. The chart
// view only maps what is here onto the screen.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SolveRecord.h"

namespace tessaly {

// A value axis from `low` to `high` with a tick every `step`, each tick a round number.
struct ChartAxis {
    double low = 0;
    double high = 1;
    double step = 1;
    std::vector<double> ticks;
    bool operator==(const ChartAxis&) const = default;
};

// An axis holding [low, high] with at most `mostTicks` ticks, a step of 1, 2 or 5
// times a power of ten (and at least `leastStep`), the ends on ticks.
ChartAxis RoundAxis(double low, double high, int mostTicks = 6, double leastStep = 0.0);

// What an axis counts, for its labels.
enum class ChartValues { Seconds, PerSecond, Count, SolveNumber };
// A tick's label: "12.3 s" for times in milliseconds (more decimals where the
// ticks are closer than a tenth of a second), "2.5/s", or a whole number.
std::string ChartLabel(double value, ChartValues values, double step);

// One bar of a histogram of times: solves of at least `fromMs` and under `toMs`.
struct HistogramBin {
    double fromMs = 0;
    double toMs = 0;
    int count = 0;
    bool operator==(const HistogramBin&) const = default;
};
// Bins of one round width covering every time, at most `mostBins` of them.
std::vector<HistogramBin> HistogramOf(std::span<const std::int64_t> timesMs, int mostBins = 12);

// The trimmed average of the `count` solves up to each one (as AveragesOf computes it),
// nothing where there are fewer before it.
std::vector<std::optional<double>> RunningAverage(std::span<const std::int64_t> timesMs, std::size_t count,
                                                  std::size_t trimmed);

// What a line is in the times graph.
enum class ChartLineKind { Solves, AverageOf5, AverageOf12, MovesPerSecond };

struct ChartLine {
    ChartLineKind kind = ChartLineKind::Solves;
    std::vector<std::optional<double>> values;  // one per point of the x axis, from its first solve on
    bool operator==(const ChartLine&) const = default;
};

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// One graph, ready to draw: its two axes and what lies between them.
struct Chart {
    ChartAxis x;
    ChartAxis y;
    ChartValues xValues = ChartValues::SolveNumber;
    ChartValues yValues = ChartValues::Seconds;
    double firstX = 1;  // the x of each line's first value; the next ones follow one apart
    std::vector<ChartLine> lines;
    std::vector<ChartPoint> marks;  // the personal bests
    std::vector<HistogramBin> bars;
    bool operator==(const Chart&) const = default;

    bool IsEmpty() const { return lines.empty() && bars.empty(); }
};

// How many of the last solves the line graphs show.
inline constexpr std::size_t kChartedSolves = 100;

// The last hundred solves of a group (oldest first) by their number in the group,
// with the ao5 and ao12 lines and the personal bests marked.
Chart TimesChart(const std::vector<SolveRecord>& solves);
// How the group's times fall, as a histogram.
Chart HistogramChart(const std::vector<SolveRecord>& solves);
// Tile slides per second over the last hundred solves.
Chart MovesPerSecondChart(const std::vector<SolveRecord>& solves);

}  // namespace tessaly
