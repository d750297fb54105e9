// The board model on its own: solved layouts, the grid map and the solved test.

#include <gtest/gtest.h>

#include "core/Board.h"

using tessaly::Board;
using tessaly::BoardPoint;
using tessaly::Direction;
using tessaly::Vec2;

namespace {
// Moves the tile in `cell` one step into the neighbouring gap, as a finished slide does.
void Slide(Board& board, Vec2 cell, Direction direction) {
    const int tile = board.Occupant(cell);
    ASSERT_NE(tile, Board::kNoTile);
    board.MoveTile(tile, direction.CellStep());
    board.ArriveTile(tile, direction);
}
}  // namespace

TEST(Board, SolvedBoardsReadInOrderWithTheGapBottomRight) {
    struct Case { int columns, rows; std::vector<std::vector<int>> numbers; };
    const Case cases[] = {
        {3, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}},
        {3, 4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 0}}},
        {4, 2, {{1, 2, 3, 4}, {5, 6, 7, 0}}},
    };
    for (const Case& c : cases) {
        Board board;
        board.Build(c.columns, c.rows);
        EXPECT_EQ(board.Numbers(), c.numbers) << c.columns << "x" << c.rows;
        EXPECT_TRUE(board.IsSolved());
        const int last = c.columns * c.rows - 1;
        EXPECT_TRUE(board.IsHidden(last));
        EXPECT_EQ(board.CellOf(last), Vec2(c.columns - 1, c.rows - 1));
        EXPECT_EQ(board.Occupant(Vec2(c.columns - 1, c.rows - 1)), Board::kNoTile) << "the gap holds no visible tile";
    }
}

TEST(Board, PositionRecordsAreMeasuredFromTheCentreInCells) {
    Board board;
    board.Build(3, 4);
    EXPECT_EQ(board.SolvedPoint(0), (BoardPoint{-1.0f, -1.5f}));
    EXPECT_EQ(board.SolvedPoint(11), (BoardPoint{1.0f, 1.5f}));
    EXPECT_EQ(board.ComparePositions(), board.CurrentPositions());
}

TEST(Board, ATileMovedAwayAndBackIsSolvedAgain) {
    Board board;
    board.Build(3, 3);
    Slide(board, Vec2(1, 2), Direction::Right());   // 8 into the gap
    EXPECT_FALSE(board.IsSolved());
    EXPECT_FALSE(board.IsInPlace(7));
    Slide(board, Vec2(2, 2), Direction::Left());    // and back
    EXPECT_TRUE(board.IsSolved());

    Slide(board, Vec2(1, 2), Direction::Right());   // 8 away
    Slide(board, Vec2(1, 1), Direction::Down());    // 5 away
    EXPECT_FALSE(board.IsSolved());
    Slide(board, Vec2(1, 2), Direction::Up());      // 5 back
    EXPECT_FALSE(board.IsSolved()) << "tile 8 is still away";
    Slide(board, Vec2(2, 2), Direction::Left());    // 8 back
    EXPECT_TRUE(board.IsSolved());
}

TEST(Board, TheGridMapKeepsNamingTheTileThatLeftACell) {
    Board board;
    board.Build(3, 3);
    Slide(board, Vec2(1, 2), Direction::Right());
    EXPECT_EQ(board.GridMapAt(Vec2(1, 2)), 7) << "the gap still names tile 8";
    EXPECT_EQ(board.Occupant(Vec2(1, 2)), Board::kNoTile) << "but it stands empty";
    EXPECT_EQ(board.Occupant(Vec2(2, 2)), 7);
    Slide(board, Vec2(1, 1), Direction::Down());
    EXPECT_EQ(board.GridMapAt(Vec2(1, 2)), 4) << "until another tile enters";
}

TEST(Board, NeighboursOfACellAreListedAboveBelowLeftRightOnTheBoardOnly) {
    Board board;
    board.Build(3, 3);
    EXPECT_EQ(board.NeighboursOf(Vec2(2, 2)), (std::vector<int>{5, 7}));
    EXPECT_EQ(board.NeighboursOf(Vec2(1, 1)), (std::vector<int>{1, 7, 3, 5}));
}

TEST(Board, CellStepsOfTheDirections) {
    EXPECT_EQ(Direction::Down().CellStep(), Vec2(0, 1));
    EXPECT_EQ(Direction::Up().CellStep(), Vec2(0, -1));
    EXPECT_EQ(Direction::Left().CellStep(), Vec2(-1, 0));
    EXPECT_EQ(Direction::Right().CellStep(), Vec2(1, 0));
    EXPECT_EQ((Direction{0.5f, 0.5f}).CellStep(), Vec2(0, 0));
}

TEST(Board, SizesNoLevelMayHaveGiveAnEmptyBoardWithoutOverflow) {
    const struct { int columns, rows; } cases[] = {{2147483647, 2147483647}, {50000, 50000}, {21, 3}, {0, 5}, {-4, 4}};
    for (const auto& c : cases) {
        Board board;
        board.Build(c.columns, c.rows);
        EXPECT_EQ(board.TileCount(), 0) << c.columns << "x" << c.rows;
        EXPECT_EQ(board.Columns(), 0);
        EXPECT_TRUE(board.Numbers().empty());
    }
    Board largest;
    largest.Build(20, 20);
    EXPECT_EQ(largest.TileCount(), 400);
}
