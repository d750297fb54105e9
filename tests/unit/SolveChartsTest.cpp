// The graphs' numbers: round axes, labels, histogram bins, running averages
// and the series each graph draws.

#include <gtest/gtest.h>

#include "ui/SolveCharts.h"

namespace tessaly {
namespace {

TEST(SolveChartsTest, AxesEndOnRoundTicks) {
    struct Case {
        const char* what;
        double low, high;
        int mostTicks;
        double leastStep;
        ChartAxis expected;
    };
    const Case cases[] = {
        {"plain", 0, 10, 6, 0, {0, 10, 2, {0, 2, 4, 6, 8, 10}}},
        {"times in ms, round seconds", 12300, 27900, 5, 0, {10000, 30000, 5000, {10000, 15000, 20000, 25000, 30000}}},
        {"a fifth of a second apart", 12340, 12710, 5, 0, {12200, 12800, 200, {12200, 12400, 12600, 12800}}},
        {"small rates", 0, 0.37, 5, 0.01, {0, 0.4, 0.1, {0, 0.1, 0.2, 0.3, 0.4}}},
        {"solve numbers", 1, 100, 6, 1, {0, 100, 20, {0, 20, 40, 60, 80, 100}}},
        {"two solves: never half a solve apart", 1, 2, 6, 1, {1, 2, 1, {1, 2}}},
        {"one value: widened", 5, 5, 5, 0, {5, 6, 0.5, {5, 5.5, 6}}},
    };
    for (const Case& c : cases) {
        const ChartAxis axis = RoundAxis(c.low, c.high, c.mostTicks, c.leastStep);
        EXPECT_NEAR(axis.low, c.expected.low, 1e-9) << c.what;
        EXPECT_NEAR(axis.high, c.expected.high, 1e-9) << c.what;
        EXPECT_NEAR(axis.step, c.expected.step, 1e-9) << c.what;
        ASSERT_EQ(axis.ticks.size(), c.expected.ticks.size()) << c.what;
        for (std::size_t i = 0; i < axis.ticks.size(); ++i)
            EXPECT_NEAR(axis.ticks[i], c.expected.ticks[i], 1e-9) << c.what;
        EXPECT_LE(axis.low, c.low) << c.what;
        EXPECT_GE(axis.high, c.high) << c.what;
        EXPECT_LE(static_cast<int>(axis.ticks.size()), c.mostTicks) << c.what;
    }
}

TEST(SolveChartsTest, LabelsReadAsTimesRatesAndCounts) {
    struct Case {
        double value;
        ChartValues values;
        double step;
        const char* text;
    };
    const Case cases[] = {
        {12300, ChartValues::Seconds, 5000, "12.3 s"}, {20000, ChartValues::Seconds, 5000, "20.0 s"},
        {12350, ChartValues::Seconds, 50, "12.35 s"},  {1234, ChartValues::Seconds, 2, "1.234 s"},
        {2.5, ChartValues::PerSecond, 0.5, "2.5/s"},   {4, ChartValues::PerSecond, 2, "4/s"},
        {40, ChartValues::SolveNumber, 20, "40"},      {3, ChartValues::Count, 1, "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChartLabel(c.value, c.values, c.step), c.text) << c.text;
}

TEST(SolveChartsTest, HistogramBinsHoldEveryTimeOnce) {
    const std::vector<std::int64_t> times = {10000, 10500, 11999, 12000, 19999, 20000};
    const std::vector<HistogramBin> bins = HistogramOf(times, 5);
    // 10 to 20 s with at most five bins: two seconds each, and 20 s needs a bin of its own... which would be
    // a sixth, so the bins grow to 5 s.
    const std::vector<HistogramBin> expected = {{10000, 15000, 4}, {15000, 20000, 1}, {20000, 25000, 1}};
    EXPECT_EQ(bins, expected);
    EXPECT_EQ(HistogramOf(std::vector<std::int64_t>{7000}, 12).size(), 1u);
    EXPECT_EQ(HistogramOf(std::vector<std::int64_t>{7000}, 12).front().count, 1);
    EXPECT_TRUE(HistogramOf({}, 12).empty());
}

TEST(SolveChartsTest, RunningAveragesStartOnceThereAreEnoughSolves) {
    const std::vector<std::int64_t> times = {10000, 5000, 40000, 20000, 30000, 60000};
    const auto averages = RunningAverage(times, 5, 1);
    const std::vector<std::optional<double>> expected = {{}, {}, {}, {}, 20000.0, 30000.0};
    EXPECT_EQ(averages, expected);
}

SolveRecord Solve(std::int64_t timeMs, int slides) {
    SolveRecord solve;
    solve.kind = "free";
    solve.columns = solve.rows = 3;
    solve.timeMs = timeMs;
    solve.tileSlides = slides;
    return solve;
}

TEST(SolveChartsTest, LineGraphsShowTheLastHundredSolvesWithTheirAveragesAndBests) {
    // 105 solves: 20 s down to 10 s over the first 100, then five slow ones.
    std::vector<SolveRecord> solves;
    for (int i = 0; i < 100; ++i) solves.push_back(Solve(20000 - i * 100, 30));
    for (int i = 0; i < 5; ++i) solves.push_back(Solve(25000, 50));

    const Chart times = TimesChart(solves);
    ASSERT_EQ(times.lines.size(), 3u);
    EXPECT_EQ(times.firstX, 6.0);  // solves 6 to 105
    for (const ChartLine& line : times.lines) EXPECT_EQ(line.values.size(), 100u);
    EXPECT_EQ(times.lines[0].values.front(), 19500.0);
    // The averages count the solves before the first one charted: ao5 starts at once, ao12 at solve 12.
    EXPECT_TRUE(times.lines[1].values.front().has_value());
    EXPECT_FALSE(times.lines[2].values[5].has_value());
    EXPECT_TRUE(times.lines[2].values[6].has_value());
    // Every solve up to the hundredth was a new best; those before the sixth are not charted.
    ASSERT_EQ(times.marks.size(), 95u);
    EXPECT_EQ(times.marks.front(), (ChartPoint{6, 19500}));
    EXPECT_EQ(times.marks.back(), (ChartPoint{100, 10100}));
    EXPECT_LE(times.y.low, 10100);
    EXPECT_GE(times.y.high, 25000);
    EXPECT_LE(times.x.low, 6);
    EXPECT_GE(times.x.high, 105);

    const Chart rates = MovesPerSecondChart(solves);
    ASSERT_EQ(rates.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(*rates.lines[0].values.back(), 2.0);         // 50 slides in 25 s
    EXPECT_DOUBLE_EQ(*rates.lines[0].values.front(), 30 / 19.5);  // solve 6
    EXPECT_EQ(rates.y.low, 0.0);
    EXPECT_GE(rates.y.high, 3000.0 / 1010.0);

    const Chart histogram = HistogramChart(solves);
    int counted = 0;
    for (const HistogramBin& bin : histogram.bars) counted += bin.count;
    EXPECT_EQ(counted, 105);  // the histogram counts every solve, not only the last hundred
    EXPECT_TRUE(TimesChart({}).IsEmpty());
    EXPECT_TRUE(HistogramChart({}).IsEmpty());
}

}  // namespace
}  // namespace tessaly
