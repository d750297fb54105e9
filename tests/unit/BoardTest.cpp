// The board on its own: solved layouts, legal taps and the line push, moves
// applied and taken back, the solved and solvable tests, and the text form.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "core/Board.h"

using tessaly::Board;
using tessaly::Direction;
using tessaly::Move;
using tessaly::Vec2;
using Rows = std::vector<std::vector<int>>;

namespace {
// A text that does not parse fails the calling test with the text and the parser's reason. The
// caller then gets a default board instead of reading an empty optional, so the test can run on.
Board Read(const std::string& text) {
    std::string error;
    const std::optional<Board> board = Board::FromText(text, &error);
    EXPECT_TRUE(board) << text << ": " << error;
    return board.value_or(Board{});
}

// Solvability by search, independent of the parity rule: every board reachable
// from solved (2 x 2 and 2 x 3 are small enough to list them all).
std::set<std::string> ReachableFromSolved(int columns, int rows) {
    // Boards already met are kept in seen by their text, and open holds those whose moves are
    // still to be followed. Taking from the back makes the search depth first, but the order is
    // free, since only the set is returned.
    std::set<std::string> seen;
    std::vector<Board> open = {Board(columns, rows)};
    seen.insert(open.front().ToText());
    while (!open.empty()) {
        const Board board = open.back();
        open.pop_back();
        // One-tile slides are enough, because a push of several tiles ends where the same tiles
        // moved one at a time would.
        for (Vec2 cell : board.LegalMoves()) {
            Board next = board;
            next.Slide(cell);
            // Slides can be undone, so the search keeps coming back to old boards; following only
            // newly inserted texts is what lets it end.
            if (seen.insert(next.ToText()).second) open.push_back(next);
        }
    }
    return seen;
}
}  // namespace

TEST(Board, SolvedBoardsReadInOrderWithTheGapBottomRight) {
    struct Case {
        int columns, rows;
        Rows numbers;
    };
    const Case cases[] = {
        {3, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}},
        {3, 4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 0}}},
        {4, 2, {{1, 2, 3, 4}, {5, 6, 7, 0}}},
    };
    for (const Case& c : cases) {
        const Board board(c.columns, c.rows);
        EXPECT_EQ(board.Numbers(), c.numbers) << c.columns << "x" << c.rows;
        EXPECT_TRUE(board.IsSolved());
        EXPECT_TRUE(board.IsSolvable());
        EXPECT_EQ(board.Gap(), Vec2(c.columns - 1, c.rows - 1));
        EXPECT_EQ(board.At(board.Gap()), Board::kGap);
        EXPECT_EQ(board.CellOf(1), Vec2(0, 0));
        // Tiles run from 1 to one less than the cell count: a 3 x 3 board has tiles 1 to 8, so
        // asking for 9 must find nothing.
        EXPECT_EQ(board.CellOf(c.columns * c.rows), Vec2(-1, -1)) << "no such tile";
    }
}

TEST(Board, SizesOutsideTheLimitsGiveTheEmptyBoard) {
    // Only the first entry names std::pair; it fixes the element type that the other braces are
    // converted to.
    for (auto [columns, rows] : {std::pair{0, 3}, {3, 0}, {-1, 4}, {Board::kMaxSide + 1, 3}}) {
        const Board board(columns, rows);
        EXPECT_EQ(board.CellCount(), 0) << columns << "x" << rows;
        EXPECT_TRUE(board.LegalMoves().empty());
        EXPECT_FALSE(board.MoveFor(Vec2(0, 0)));
    }
}

TEST(Board, ATapInLineWithTheGapPushesTheTilesBetween) {
    // 3 x 3, the gap bottom right: 1 2 3 / 4 5 6 / 7 8 _
    struct Case {
        Vec2 tap;
        // The pushed tiles, the one beside the gap first: a tap on 7 in the bottom row moves 8
        // into the gap and 7 after it, so the list is 8, 7.
        std::vector<int> tiles;
        Direction direction;
        Rows after;
    };
    const Case cases[] = {
        {{1, 2}, {8}, Direction::Right(), {{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}},
        {{0, 2}, {8, 7}, Direction::Right(), {{1, 2, 3}, {4, 5, 6}, {0, 7, 8}}},
        {{2, 1}, {6}, Direction::Down(), {{1, 2, 3}, {4, 5, 0}, {7, 8, 6}}},
        {{2, 0}, {6, 3}, Direction::Down(), {{1, 2, 0}, {4, 5, 3}, {7, 8, 6}}},
    };
    for (const Case& c : cases) {
        Board board(3, 3);
        const std::optional<Move> move = board.Slide(c.tap);
        ASSERT_TRUE(move) << c.tap.x << "," << c.tap.y;
        EXPECT_EQ(move->tiles, c.tiles);
        EXPECT_EQ(move->direction, c.direction);
        EXPECT_EQ(move->gapBefore, Vec2(2, 2));
        // However many tiles moved, the gap ends on the tapped cell, since each pushed tile goes
        // one cell toward the old gap.
        EXPECT_EQ(move->gapAfter, c.tap);
        EXPECT_EQ(board.Numbers(), c.after);
        EXPECT_EQ(board.Gap(), c.tap);
    }
    // And the other two directions, from a gap top left.
    Board board = Read("3x3:0,1,2/3,4,5/6,7,8");
    EXPECT_EQ(board.Slide(Vec2(2, 0))->direction, Direction::Left());
    EXPECT_EQ(board.Numbers(), (Rows{{1, 2, 0}, {3, 4, 5}, {6, 7, 8}}));
    // The board is read afresh because the slide left the gap at (2, 0), and (0, 2) is not in line
    // with that.
    board = Read("3x3:0,1,2/3,4,5/6,7,8");
    EXPECT_EQ(board.Slide(Vec2(0, 2))->direction, Direction::Up());
    EXPECT_EQ(board.Numbers(), (Rows{{3, 1, 2}, {6, 4, 5}, {0, 7, 8}}));
}

TEST(Board, TapsOutOfLineOnTheGapOrOffTheBoardChangeNothing) {
    Board board(3, 3);
    // The first two taps share neither row nor column with the gap at (2, 2), and the third is the
    // gap itself. The last three lie off the board but in the gap's row or column, so being in
    // line is not enough without a range check.
    for (Vec2 tap : {Vec2(0, 0), Vec2(1, 1), Vec2(2, 2), Vec2(3, 2), Vec2(-1, 2), Vec2(2, 3)}) {
        EXPECT_FALSE(board.Slide(tap)) << tap.x << "," << tap.y;
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST(Board, AMoveTakenBackLeavesTheBoardAsItWas) {
    Board board = Read("4x3:1,2,3,4/5,0,6,7/8,9,10,11");
    const Board before = board;
    // The gap is at (1, 1), so the taps push from its right (two tiles, 6 and 7), from below, from
    // the left and from above. Each one starts from the same board only because the move before it
    // was taken back.
    for (Vec2 tap : {Vec2(3, 1), Vec2(1, 2), Vec2(0, 1), Vec2(1, 0)}) {
        const std::optional<Move> move = board.Slide(tap);
        ASSERT_TRUE(move);
        // Without this, a slide and a revert that both did nothing would pass.
        EXPECT_NE(board, before);
        board.Revert(*move);
        EXPECT_EQ(board, before) << tap.x << "," << tap.y;
    }
}

TEST(Board, AMoveAppliesOnlyToTheBoardItWasFoundOn) {
    Board board(3, 3);
    const std::optional<Move> found = board.MoveFor(Vec2(0, 2));
    ASSERT_TRUE(found);
    const Move move = *found;
    Board other = board;
    EXPECT_TRUE(other.Apply(move));
    EXPECT_EQ(other.Numbers(), (Rows{{1, 2, 3}, {4, 5, 6}, {0, 7, 8}}));
    EXPECT_FALSE(other.Apply(move)) << "the gap has moved on";
    Move forged = move;
    // The real move lists 8, then 7. The forged one names the same tiles in the other order and
    // keeps the gap cells and direction, so only a look at which tile stands where can refuse it.
    forged.tiles = {7, 8};
    EXPECT_FALSE(board.Apply(forged)) << "tiles that do not stand there";
    EXPECT_TRUE(board.IsSolved());
}

TEST(Board, RandomPlayAlwaysTakesBackExactlyAndStaysSolvable) {
    // The fixed seed makes the generator give the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(20261223);
    for (auto [columns, rows] : {std::pair{3, 3}, {4, 4}, {5, 3}, {2, 6}, {14, 14}}) {
        Board board(columns, rows);
        std::vector<Move> made;
        // Starts with the solved board, so it stays one longer than made: made[i] leads from
        // seen[i] to seen[i + 1].
        std::vector<Board> seen = {board};
        for (int step = 0; step < 300; ++step) {
            // Any cell, legal or not: taps out of line must leave the board alone.
            const Vec2 tap(static_cast<int>(random() % columns), static_cast<int>(random() % rows));
            const Board before = board;
            const std::optional<Move> move = board.Slide(tap);
            if (!move) {
                EXPECT_EQ(board, before);
                continue;
            }
            Board undone = board;
            undone.Revert(*move);
            ASSERT_EQ(undone, before) << before.ToText() << " tap " << tap.x << "," << tap.y;
            ASSERT_TRUE(board.IsSolvable()) << board.ToText();
            made.push_back(*move);
            seen.push_back(board);
        }
        // Taken back one by one, the same boards come back in reverse.
        for (std::size_t i = made.size(); i-- > 0;) {
            // The loop tests i before lowering it, so the body runs from made.size() - 1 down to 0
            // and the unsigned index is never used after it wraps.
            ASSERT_EQ(board, seen[i + 1]);
            board.Revert(made[i]);
        }
        EXPECT_TRUE(board.IsSolved()) << columns << "x" << rows;
    }
}

TEST(Board, TheParityTestAgreesWithASearchOfEveryReachableBoard) {
    for (auto [columns, rows] : {std::pair{2, 2}, {3, 2}, {2, 3}}) {
        const std::set<std::string> reachable = ReachableFromSolved(columns, rows);
        // Every arrangement of the cells, solvable or not.
        std::vector<int> cells(static_cast<std::size_t>(columns * rows));
        // next_permutation visits all arrangements only from sorted order, and returns false once
        // it has come round again. For 2 x 2 that is 24 arrangements, of which 12 can be reached.
        std::iota(cells.begin(), cells.end(), 0);
        int solvable = 0;
        do {
            std::string text = std::to_string(columns) + "x" + std::to_string(rows) + ":";
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // A cell whose index is a multiple of the width opens a new row, so 0 to 3 on 2 x
                // 2 become "2x2:0,1/2,3". This must match ToText letter for letter, because the
                // reachable boards are looked up by that text.
                if (i > 0) text += i % columns == 0 ? "/" : ",";
                text += std::to_string(cells[i]);
            }
            const Board board = Read(text);
            EXPECT_EQ(board.IsSolvable(), reachable.contains(text)) << text;
            solvable += board.IsSolvable() ? 1 : 0;
        } while (std::next_permutation(cells.begin(), cells.end()));
        // The lookups above go from arrangement to set; the equal count also shows that the set
        // holds nothing that is not an arrangement.
        EXPECT_EQ(solvable, static_cast<int>(reachable.size()));
    }
}

TEST(Board, TheSolvedAndInPlaceTestsLookAtEveryTile) {
    const Board board = Read("3x3:1,2,3/4,5,6/8,7,0");
    EXPECT_FALSE(board.IsSolved());
    EXPECT_FALSE(board.IsSolvable()) << "two tiles swapped";
    EXPECT_TRUE(board.IsInPlace(6));
    EXPECT_FALSE(board.IsInPlace(7));
    EXPECT_FALSE(board.IsInPlace(8));
    EXPECT_FALSE(board.IsInPlace(0)) << "the gap is not a tile";
    EXPECT_FALSE(Read("3x3:1,2,3/4,5,6/7,0,8").IsSolved()) << "the gap elsewhere";
}

TEST(Board, TheLegalMovesAreTheCellsAroundTheGapAboveBelowLeftRight) {
    struct Case {
        std::string board;
        // Compared as a sequence, so a change in the order of the cells fails too, not only a
        // missing or extra cell.
        std::vector<Vec2> cells;
    };
    const Case cases[] = {
        {"3x3:1,2,3/4,5,6/7,8,0", {{2, 1}, {1, 2}}},
        {"3x3:1,2,3/4,0,6/7,8,5", {{1, 0}, {1, 2}, {0, 1}, {2, 1}}},
        {"3x3:0,2,3/4,1,6/7,8,5", {{0, 1}, {1, 0}}},
        {"1x1:0", {}},
    };
    for (const Case& c : cases) {
        const Board board = Read(c.board);
        EXPECT_EQ(board.LegalMoves(), c.cells) << c.board;
        for (Vec2 cell : c.cells) EXPECT_TRUE(board.IsNextToGap(cell));
    }
}

TEST(Board, TheTextFormReadsBackExactly) {
    std::mt19937 random(7);
    for (auto [columns, rows] : {std::pair{3, 3}, {4, 3}, {1, 5}, {14, 14}}) {
        Board board(columns, rows);
        for (int step = 0; step < 200; ++step) {
            const std::vector<Vec2> cells = board.LegalMoves();
            // The remainder by the number of cells would divide by zero on a board without moves,
            // hence the check.
            if (!cells.empty()) board.Slide(cells[random() % cells.size()]);
        }
        EXPECT_EQ(Read(board.ToText()), board) << board.ToText();
    }
    // Reading back what was written would still pass if both sides changed together; this pins the
    // written form itself.
    EXPECT_EQ(Board(3, 3).ToText(), "3x3:1,2,3/4,5,6/7,8,0");
}

TEST(Board, TextThatIsNotABoardIsRefusedWithItsReason) {
    struct Case {
        std::string text, reason;
    };
    // Cells are counted from 1 in the messages. "2x2:1,2/3" ends before cell 4, and "2x2:1,2,3,0"
    // has a comma where the row should break, before cell 3. Numbers go from 0 to one less than
    // the cell count, so 4 is refused on 2 x 2. A width too big to read as a number is a bad size,
    // not one outside 1 to 20.
    const Case cases[] = {
        {"", "size"},
        {"3x:1", "size"},
        {"3x3 1,2,3/4,5,6/7,8,0", "size"},
        {"0x3:", "1 to 20"},
        {"21x2:", "1 to 20"},
        {"99999999999x2:", "size"},
        {"2x2:1,2/3", "cell 4"},
        {"2x2:1,2,3,0", "cell 3"},
        {"2x2:1,2/3,4", "from 0"},
        {"2x2:1,-2/3,0", "from 0"},
        {"2x2:1,1/3,0", "more than one cell"},
        {"2x2:1,2/3,0/", "more cells"},
        {"2x2:1,2/3,0 ", "more cells"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Board::FromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    EXPECT_FALSE(Board::FromText("nonsense")) << "the reason is optional";
}

TEST(Board, CellStepsOfTheDirections) {
    EXPECT_EQ(Direction::Down().CellStep(), Vec2(0, 1));
    EXPECT_EQ(Direction::Up().CellStep(), Vec2(0, -1));
    EXPECT_EQ(Direction::Left().CellStep(), Vec2(-1, 0));
    EXPECT_EQ(Direction::Right().CellStep(), Vec2(1, 0));
    EXPECT_EQ((Direction{0.5f, 0.5f}).CellStep(), Vec2(0, 0));
    for (Direction direction : {Direction::Down(), Direction::Up(), Direction::Left(), Direction::Right()}) {
        EXPECT_EQ(Direction::FromCellStep(direction.CellStep()), direction);
    }
    EXPECT_EQ(Direction::FromCellStep(Vec2(1, 1)), Direction::None());
}

TEST(Board, SizesNoLevelMayHaveGiveAnEmptyBoardWithoutOverflow) {
    // 50000 times 50000 is 2500000000, more than a 32-bit int holds, so the sides have to be
    // checked before they are multiplied.
    const struct { int columns, rows; } cases[] = {{2147483647, 2147483647}, {50000, 50000}, {21, 3}, {0, 5}, {-4, 4}};
    for (const auto& c : cases) {
        const Board board(c.columns, c.rows);
        EXPECT_EQ(board.CellCount(), 0) << c.columns << "x" << c.rows;
        EXPECT_EQ(board.Columns(), 0);
        EXPECT_TRUE(board.Numbers().empty());
    }
    const Board largest(20, 20);
    EXPECT_EQ(largest.CellCount(), 400);
}
