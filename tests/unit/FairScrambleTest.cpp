// The fair scramble: every solvable position equally likely. Checked against the
// exact distance distribution of all 3 x 3 positions, the known mean optimal
// length of random 4 x 4 positions, where the gap and the tiles end up on large
// boards, and that a seed always gives the same board.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numeric>

#include "core/FairScramble.h"
#include "solver/FourByFourSearch.h"
#include "solver/PatternDatabase.h"
#include "solver/ThreeByThreeTable.h"

namespace tessaly {
namespace {

solver::Position PositionOf(const Board& board) {
    solver::Position position{board.Columns(), board.Rows(), {}};
    for (const auto& row : board.Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
    return position;
}

struct Moments {
    double mean = 0.0;
    double deviation = 0.0;
};

template <class Values>
Moments MomentsOf(const Values& values) {
    Moments moments;
    moments.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    double squares = 0.0;
    for (double value : values) squares += (value - moments.mean) * (value - moments.mean);
    moments.deviation = std::sqrt(squares / static_cast<double>(values.size()));
    return moments;
}

TEST(FairScrambleTest, EverySizeGivesASolvableUnsolvedBoardAndASeedAlwaysTheSame) {
    for (auto [columns, rows] : {std::pair{2, 2}, {3, 3}, {4, 4}, {3, 5}, {14, 3}, {5, 14}, {14, 14}}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random random(seed);
            const Board board = FairScramble(columns, rows, random);
            ASSERT_EQ(board.Columns(), columns);
            ASSERT_EQ(board.Rows(), rows);
            EXPECT_TRUE(board.IsSolvable()) << board.ToText();
            EXPECT_FALSE(board.IsSolved()) << board.ToText();
            engine::Random again(seed);
            EXPECT_EQ(FairScramble(columns, rows, again), board);
        }
    }
    engine::Random random(1);
    EXPECT_EQ(FairScramble(1, 5, random), Board{});
    EXPECT_EQ(FairScramble(3, Board::kMaxSide + 1, random), Board{});
}

// 2,000 seeded 3 x 3 scrambles against all 181,440 solvable positions, whose
// distances the exact table knows: the same mean and spread within sampling
// error (the standard error of the mean is about 0.07 moves).
TEST(FairScrambleTest, ThreeByThreeDistancesFollowThoseOfEverySolvablePosition) {
    const auto& table = solver::ThreeByThreeTable::Instance();
    std::vector<double> every;
    std::array<int, 9> tiles{};
    std::iota(tiles.begin(), tiles.end(), 0);
    do {
        const solver::Position position{3, 3, {tiles.begin(), tiles.end()}};
        if (const auto distance = table.Distance(position); distance && *distance > 0) every.push_back(*distance);
    } while (std::next_permutation(tiles.begin(), tiles.end()));
    ASSERT_EQ(every.size(), 181439u);  // every solvable position but the solved one
    const Moments exact = MomentsOf(every);
    EXPECT_NEAR(exact.mean, 21.97, 0.01);

    engine::Random random(2027);
    std::vector<double> drawn;
    std::array<int, 9> gapCells{};
    for (int i = 0; i < 2000; ++i) {
        const Board board = FairScramble(3, 3, random);
        drawn.push_back(*table.Distance(PositionOf(board)));
        ++gapCells[static_cast<std::size_t>(board.Gap().y * 3 + board.Gap().x)];
    }
    const Moments sample = MomentsOf(drawn);
    EXPECT_NEAR(sample.mean, exact.mean, 0.3);
    EXPECT_NEAR(sample.deviation, exact.deviation, 0.25);
    // The parity is mended with the tiles, never the gap: every cell holds it about a ninth of the time.
    for (int count : gapCells) EXPECT_NEAR(count, 2000 / 9, 45);
}

// Random 4 x 4 positions need 52.59 moves on average (found by solving many of them optimally).
TEST(FairScrambleTest, FourByFourBoardsNeedTheMeanOptimalLengthOfRandomPositions) {
    std::ifstream in(std::string(TESSALY_TEST_RESOURCES) + "/Solver/fifteen.pdb", std::ios::binary);
    const auto databases = solver::AdditivePatternDatabases::Read(in);
    ASSERT_TRUE(databases);
    std::vector<double> lengths;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        engine::Random random(seed);
        const auto result = solver::SolveFourByFour(*databases, PositionOf(FairScramble(4, 4, random)));
        ASSERT_TRUE(result.solution);
        lengths.push_back(static_cast<double>(result.solution->size()));
    }
    EXPECT_NEAR(MomentsOf(lengths).mean, 52.6, 1.5);
}

TEST(BoardFromCellsTest, TakesEveryNumberOnceAndRefusesAnythingElse) {
    const std::optional<Board> board = Board::FromCells(3, 2, {1, 0, 2, 3, 4, 5});
    ASSERT_TRUE(board);
    EXPECT_EQ(board->ToText(), "3x2:1,0,2/3,4,5");
    EXPECT_EQ(board->Gap(), Vec2(1, 0));
    EXPECT_FALSE(Board::FromCells(3, 2, {1, 0, 2, 3, 4}));     // a cell short
    EXPECT_FALSE(Board::FromCells(3, 2, {1, 0, 2, 3, 4, 4}));  // a number twice
    EXPECT_FALSE(Board::FromCells(3, 2, {1, 0, 2, 3, 4, 6}));  // a number past the last tile
    EXPECT_FALSE(Board::FromCells(3, 2, {1, 0, 2, 3, 4, -5}));
    EXPECT_FALSE(Board::FromCells(0, 2, {}));
}

// A random order leaves one tile at home on average, whatever the size.
TEST(FairScrambleTest, LargeBoardsKeepAboutOneTileAtHome) {
    engine::Random random(14);
    std::vector<double> atHome;
    for (int i = 0; i < 60; ++i) {
        const Board board = FairScramble(14, 14, random);
        int count = 0;
        for (int tile = 1; tile < board.CellCount(); ++tile) count += board.IsInPlace(tile) ? 1 : 0;
        atHome.push_back(count);
    }
    EXPECT_NEAR(MomentsOf(atHome).mean, 1.0, 0.45);
}

}  // namespace
}  // namespace tessaly
