/*
 * Turns a group's solve records into charts ready to draw, keeping no state between calls. Each
 * chart builder takes its numbers from the records and fits axes around them with RoundAxis, which
 * also picks the histogram's bins. The line graphs show just the end of a long history but number
 * solves within the whole group, so values, marks and axis share the offset from FirstCharted.
 * Times stay in milliseconds until ChartLabel writes them as seconds.
 */
#include "ui/SolveCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/SolveAverages.h"
#include "core/SolveStatistics.h"

namespace tessaly {

namespace {

// The smallest of 1, 2 and 5 times a power of ten that is at least `raw`.
double RoundStepAtLeast(double raw) {
    // The logarithm needs `raw` above zero, which RoundAxis ensures by widening an empty range
    // first. For 2300 the power is 1000; 1000 and 2000 fall short, so the step is 5000.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 5.0, 10.0}) {
        // A little slack, so that 0.3 / 0.1 counts as 3 and not as 3.0000000000000004.
        if (multiple * power >= raw * (1.0 - 1e-9)) return multiple * power;
    }
    return 10.0 * power;
}

// How many ticks an axis of this step has over [low, high].
int TicksFor(double low, double high, double step) {
    // Both ends are rounded outward to a tick. With a step of 5000, 9500 to 21200 becomes 5000 to
    // 25000, five ticks. The slack of 1e-9 keeps an end that already lies on a tick from gaining a
    // further step through rounding error.
    return static_cast<int>(std::llround(std::ceil(high / step - 1e-9) - std::floor(low / step + 1e-9))) + 1;
}

// An index from 0: 130 solves give 30, and a hundred or fewer give 0.
std::size_t FirstCharted(std::size_t count) { return count > kChartedSolves ? count - kChartedSolves : 0; }

std::vector<std::int64_t> TimesOf(const std::vector<SolveRecord>& solves) {
    std::vector<std::int64_t> times;
    times.reserve(solves.size());
    for (const SolveRecord& solve : solves) times.push_back(solve.timeMs);
    return times;
}

// The x axis of the line graphs: the charted solves by their number in the group, counted from 1.
ChartAxis SolveNumberAxis(std::size_t first, std::size_t count) {
    // A lone solve still gets an axis one wide, from 1 to 2. The least step of 1 keeps the ticks
    // on whole solve numbers.
    return RoundAxis(static_cast<double>(first + 1), static_cast<double>(std::max(count, first + 2)), 6, 1.0);
}

// Only widens the range it is given, so the caller must start `low` and `high` at a real value.
void Bounds(const std::vector<std::optional<double>>& values, double& low, double& high) {
    for (const std::optional<double>& value : values) {
        if (!value) continue;
        low = std::min(low, *value);
        high = std::max(high, *value);
    }
}

}  // namespace

ChartAxis RoundAxis(double low, double high, int mostTicks, double leastStep) {
    // A range of no width is opened upward: a lone 12000 with a least step of 1 becomes 12000 to
    // 13200. Without this the step would be sought for zero.
    if (!(high > low)) high = low + std::max(leastStep, std::max(std::abs(low) * 0.1, 1.0));
    mostTicks = std::max(mostTicks, 2);
    // At most n ticks leave n - 1 gaps, hence the first guess. Rounding the ends outward can still
    // add ticks: 900 to 4900 with five allowed starts at 1000 and needs six. Multiplying by 1.5
    // then moves to the next round step (1 to 2, 2 to 5, 5 to 10), here 2000 with four ticks.
    double step = RoundStepAtLeast(std::max((high - low) / (mostTicks - 1), leastStep));
    while (TicksFor(low, high, step) > mostTicks) step = RoundStepAtLeast(step * 1.5);
    ChartAxis axis;
    axis.step = step;
    axis.low = std::floor(low / step + 1e-9) * step;
    axis.high = std::ceil(high / step - 1e-9) * step;
    const int ticks = TicksFor(low, high, step);
    // Each tick is computed from the low end, so rounding errors do not add up along the axis.
    for (int i = 0; i < ticks; ++i) axis.ticks.push_back(axis.low + i * step);
    return axis;
}

std::string ChartLabel(double value, ChartValues values, double step) {
    char text[48];
    switch (values) {
        case ChartValues::Seconds: {
            const double stepSeconds = step / 1000.0;
            // Enough decimals to tell neighbouring ticks apart: a step of 50 ms takes two, so
            // 12350 reads "12.35 s".
            const int decimals = stepSeconds >= 0.1 ? 1 : stepSeconds >= 0.01 ? 2 : 3;
            std::snprintf(text, sizeof text, "%.*f s", decimals, value / 1000.0);
            break;
        }
        case ChartValues::PerSecond: {
            const int decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : 2;
            std::snprintf(text, sizeof text, "%.*f/s", decimals, value);
            break;
        }
        case ChartValues::Count:
        case ChartValues::SolveNumber: std::snprintf(text, sizeof text, "%lld", std::llround(value)); break;
    }
    return text;
}

std::vector<HistogramBin> HistogramOf(std::span<const std::int64_t> timesMs, int mostBins) {
    // The minimum and maximum below are dereferenced, so there must be at least one time.
    if (timesMs.empty()) return {};
    const auto [fastest, slowest] = std::minmax_element(timesMs.begin(), timesMs.end());
    // Bins of whole milliseconds at the least, and at least one more than the slowest needs.
    const ChartAxis axis =
        RoundAxis(static_cast<double>(*fastest), static_cast<double>(*slowest) + 1.0, std::max(mostBins, 1) + 1, 1.0);
    std::vector<HistogramBin> bins;
    // Neighbouring ticks are the edges of a bin, which is why one tick more than `mostBins` was
    // allowed. Times from 10000 to 21000 give a width of 1000 and twelve bins, ending at 22000.
    for (std::size_t i = 0; i + 1 < axis.ticks.size(); ++i) bins.push_back({axis.ticks[i], axis.ticks[i + 1], 0});
    for (std::int64_t time : timesMs) {
        // Truncation finds the bin: 12345 with bins of 1000 from 10000 goes to index 2. The cap
        // keeps a rounding error from pointing past the last bin.
        const auto bin = static_cast<std::size_t>((static_cast<double>(time) - axis.low) / axis.step);
        ++bins[std::min(bin, bins.size() - 1)].count;
    }
    return bins;
}

std::vector<std::optional<double>> RunningAverage(std::span<const std::int64_t> timesMs, std::size_t count,
                                                  std::size_t trimmed) {
    std::vector<std::optional<double>> averages;
    averages.reserve(timesMs.size());
    for (std::size_t i = 1; i <= timesMs.size(); ++i) {
        // Hands over the history up to and including this solve. There is one entry per solve,
        // empty or not, so indices match those of `timesMs`.
        const auto average = TrimmedAverageOfLast(timesMs.first(i), count, trimmed);
        averages.push_back(average ? std::optional<double>(static_cast<double>(*average)) : std::nullopt);
    }
    return averages;
}

Chart TimesChart(const std::vector<SolveRecord>& solves) {
    Chart chart;
    if (solves.empty()) return chart;
    const std::vector<std::int64_t> times = TimesOf(solves);
    const std::size_t first = FirstCharted(times.size());
    // Cuts the same number of leading values from each line, so that all of them begin at the
    // solve numbered `firstX`.
    auto charted = [first](std::vector<std::optional<double>> all) {
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(first));
        return all;
    };
    std::vector<std::optional<double>> single;
    for (std::int64_t time : times) single.push_back(static_cast<double>(time));
    // The averages run over the whole history, so the first charted ones count the solves before them.
    chart.lines = {{ChartLineKind::Solves, charted(single)},
                   {ChartLineKind::AverageOf5, charted(RunningAverage(times, 5, 1))},
                   {ChartLineKind::AverageOf12, charted(RunningAverage(times, 12, 1))}};
    for (const PersonalBest& best : PersonalBestsOf(solves)) {
        // Bests are found over the whole history, and those before the charted part are dropped.
        // Indices count from 0 and the x axis from 1, hence the + 1.
        if (best.solve >= first) chart.marks.push_back({static_cast<double>(best.solve + 1), double(best.timeMs)});
    }
    // The solves' own line comes first and has a value at every point, unlike the averages, so its
    // front can be dereferenced.
    double low = *chart.lines.front().values.front();
    double high = low;
    for (const ChartLine& line : chart.lines) Bounds(line.values, low, high);
    // Kept apart from the axis's low end, which may lie further left: with 130 solves the lines
    // start at 31 while the axis runs from 0 to 150.
    chart.firstX = static_cast<double>(first + 1);
    chart.x = SolveNumberAxis(first, times.size());
    chart.y = RoundAxis(low, high, 5, 1.0);
    chart.yValues = ChartValues::Seconds;
    return chart;
}

Chart HistogramChart(const std::vector<SolveRecord>& solves) {
    Chart chart;
    const std::vector<std::int64_t> times = TimesOf(solves);
    chart.bars = HistogramOf(times);
    if (chart.bars.empty()) return chart;
    int most = 0;
    for (const HistogramBin& bin : chart.bars) most = std::max(most, bin.count);
    chart.x = RoundAxis(chart.bars.front().fromMs, chart.bars.back().toMs, 6, 1.0);
    // The bins' own edges, so each bar lies between two ticks when there are few enough of them.
    if (chart.bars.size() + 1 <= 7) {
        chart.x = {
            chart.bars.front().fromMs, chart.bars.back().toMs, chart.bars.front().toMs - chart.bars.front().fromMs, {}};
        for (const HistogramBin& bin : chart.bars) chart.x.ticks.push_back(bin.fromMs);
        chart.x.ticks.push_back(chart.bars.back().toMs);
    }
    chart.xValues = ChartValues::Seconds;
    // Starts at zero so that bar heights compare truly, with whole steps because solves are
    // counted.
    chart.y = RoundAxis(0.0, static_cast<double>(most), 5, 1.0);
    chart.yValues = ChartValues::Count;
    return chart;
}

Chart MovesPerSecondChart(const std::vector<SolveRecord>& solves) {
    Chart chart;
    if (solves.empty()) return chart;
    const std::size_t first = FirstCharted(solves.size());
    ChartLine rates{ChartLineKind::MovesPerSecond, {}};
    double high = 0.0;
    for (std::size_t i = first; i < solves.size(); ++i) {
        rates.values.push_back(solves[i].MovesPerSecond());
        high = std::max(high, solves[i].MovesPerSecond());
    }
    chart.lines.push_back(std::move(rates));
    chart.firstX = static_cast<double>(first + 1);
    chart.x = SolveNumberAxis(first, solves.size());
    // The 0.1 gives the axis some height when all rates are zero. The least step of 0.01 matches
    // the two decimals ChartLabel goes to.
    chart.y = RoundAxis(0.0, std::max(high, 0.1), 5, 0.01);
    chart.yValues = ChartValues::PerSecond;
    return chart;
}

}  // namespace tessaly
