// The board of the day: the same board for a date on every run and platform, a
// different one every day, fairly scrambled; the day's result is its first
// solve; the line a player shares.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "core/BoardOfTheDay.h"

namespace tessaly {
namespace {

using namespace std::chrono;

constexpr year_month_day kDay{year{2027}, January, day{3}};

SolveRecord DailySolve(const BoardOfTheDay& day, std::int64_t timeMs, int tileSlides) {
    SolveRecord solve;
    solve.kind = std::string(kSolveKindDaily);
    solve.columns = solve.rows = BoardOfTheDay::kSide;
    solve.timeMs = timeMs;
    solve.tileSlides = tileSlides;
    solve.lineMoves = tileSlides;
    solve.startBoard = day.Start().ToText();
    return solve;
}

TEST(BoardOfTheDayTest, ADateGivesItsOwnSolvableBoardOnEveryRun) {
    const BoardOfTheDay day(kDay);
    EXPECT_EQ(day.DateText(), "2027-01-03");
    EXPECT_EQ(day.Start().Columns(), 4);
    EXPECT_EQ(day.Start().Rows(), 4);
    EXPECT_TRUE(day.Start().IsSolvable());
    EXPECT_FALSE(day.Start().IsSolved());
    EXPECT_EQ(BoardOfTheDay(kDay).Start(), day.Start());
    // Pinned: every player's game, old build or new, desktop or page, must agree on
    // this day's board; a change to how the date becomes a board breaks that.
    // The seed is FNV-1a of "2027-01-03"; the board is what the game's random source makes of it.
    EXPECT_EQ(BoardOfTheDay::SeedOf(kDay), 0x5757620Eu);
    EXPECT_EQ(day.Start().ToText(), "4x4:0,8,11,7/12,13,15,4/6,5,2,14/3,1,9,10");

    // The day is the UTC calendar day of the moment, whatever the hour.
    const sys_days midnight{kDay};
    EXPECT_EQ(BoardOfTheDay::On(midnight).Date(), kDay);
    EXPECT_EQ(BoardOfTheDay::On(midnight + hours{23} + minutes{59} + seconds{59}).Date(), kDay);
    EXPECT_EQ(BoardOfTheDay::On(midnight - milliseconds{1}).DateText(), "2027-01-02");
}

// Twenty years of days: no two share a board, the gap stands in every cell about
// as often (the parity is mended with tiles, never the gap), and a tile is at home
// about once a board, as on any uniformly random board.
TEST(BoardOfTheDayTest, EveryDayHasADifferentFairlyScrambledBoard) {
    std::set<std::string> boards;
    std::array<int, 16> gapCells{};
    int tilesAtHome = 0;
    const sys_days first{year_month_day{year{2027}, January, day{1}}};
    constexpr int kDays = 20 * 365;
    for (int offset = 0; offset < kDays; ++offset) {
        const BoardOfTheDay day(year_month_day{first + days{offset}});
        boards.insert(day.Start().ToText());
        ++gapCells[static_cast<std::size_t>(day.Start().Gap().y * 4 + day.Start().Gap().x)];
        for (int tile = 1; tile < 16; ++tile) tilesAtHome += day.Start().IsInPlace(tile) ? 1 : 0;
    }
    EXPECT_EQ(boards.size(), static_cast<std::size_t>(kDays));
    double chiSquare = 0.0;
    for (int count : gapCells) chiSquare += std::pow(count - kDays / 16.0, 2) / (kDays / 16.0);
    EXPECT_LT(chiSquare, 37.7);  // 15 degrees of freedom, p = 0.001
    // 15 tiles, each at home with a chance of 1 in 16 (about 0.94 a board); the standard error is under 0.012.
    EXPECT_NEAR(static_cast<double>(tilesAtHome) / kDays, 15.0 / 16.0, 0.05);
}

TEST(BoardOfTheDayTest, ReadsOnlyRealDaysWrittenInFull) {
    const std::pair<const char*, std::optional<year_month_day>> cases[] = {
        {"2027-01-03", kDay},
        {"2028-02-29", year_month_day{year{2028}, February, day{29}}},
        {"0001-01-01", year_month_day{year{1}, January, day{1}}},
        {"9999-12-31", year_month_day{year{9999}, December, day{31}}},
        {"2027-02-29", std::nullopt},
        {"2027-04-31", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-01-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2027-1-3", std::nullopt},
        {"27-01-03", std::nullopt},
        {"2027/01/03", std::nullopt},
        {" 2027-01-03", std::nullopt},
        {"2027-01-03 ", std::nullopt},
        {"2027-01-+3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateFromText(text), expected);
        if (expected) {
            EXPECT_EQ(DateToText(*expected), text);
        }
    }
}

TEST(BoardOfTheDayTest, TheFirstSolveOfTheDaysBoardIsTheResultAndTheRestPractice) {
    const BoardOfTheDay day(kDay);
    const BoardOfTheDay dayBefore(year_month_day{sys_days{kDay} - days{1}});
    SolveRecord freeSolveOfTheSameBoard = DailySolve(day, 5000, 30);
    freeSolveOfTheSameBoard.kind = std::string(kSolveKindFree);
    const SolveRecord first = DailySolve(day, 41000, 70);
    const SolveRecord practice = DailySolve(day, 20000, 52);
    const std::vector<SolveRecord> solves = {DailySolve(dayBefore, 9000, 60), freeSolveOfTheSameBoard, first, practice,
                                             DailySolve(day, 18000, 50)};
    EXPECT_EQ(day.ResultIn(solves), first);
    EXPECT_EQ(day.PracticeCountIn(solves), 2);
    EXPECT_EQ(dayBefore.ResultIn(solves)->timeMs, 9000);
    EXPECT_EQ(dayBefore.PracticeCountIn(solves), 0);
    const BoardOfTheDay dayAfter(year_month_day{sys_days{kDay} + days{1}});
    EXPECT_EQ(dayAfter.ResultIn(solves), std::nullopt);
    EXPECT_EQ(dayAfter.PracticeCountIn(solves), 0);
}

TEST(BoardOfTheDayTest, TheSharedLineSaysTheDayTheTimeTheMovesAndTheBest) {
    const BoardOfTheDay day(kDay);
    struct Case {
        std::int64_t timeMs;
        int tileSlides;
        std::optional<solver::BestSolution> best;
        const char* line;
    };
    const Case cases[] = {
        {12345, 54, solver::BestSolution{.moves = 48, .optimal = true},
         "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 12.345 s \u00B7 54 moves \u00B7 best possible 48"},
        {7, 1, solver::BestSolution{.moves = 1, .optimal = true},
         "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 0.007 s \u00B7 1 move \u00B7 best possible 1"},
        {125050, 210, solver::BestSolution{.moves = 96, .optimal = false},
         "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 2:05.050 \u00B7 210 moves \u00B7 par 96"},
        {59999, 80, std::nullopt,
         "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 59.999 s \u00B7 80 moves"},
        {60000, 80, std::nullopt,
         "Tessaly board of the day 2027-01-03 \u00B7 4\u00D74 \u00B7 1:00.000 \u00B7 80 moves"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(DailyResultLine(day, DailySolve(day, test.timeMs, test.tileSlides), test.best), test.line);
    }
}

}  // namespace
}  // namespace tessaly
