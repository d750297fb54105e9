// Boards and solves in the community's text notation: hand-checked cases, a
// round trip on every board size from 3 x 3 to 14 x 14 (square or not), and the
// reasons a pasted text is refused.

#include <gtest/gtest.h>

#include "core/FairScramble.h"
#include "core/TextNotation.h"

namespace tessaly {
namespace {

// Random legal taps from the board, any tile in line with the gap (so pushes of several tiles too).
std::vector<Vec2> RandomTaps(Board board, int count, engine::Random& random) {
    std::vector<Vec2> taps;
    while (static_cast<int>(taps.size()) < count) {
        const Vec2 gap = board.Gap();
        const bool alongRow = random.Range(0, 2) == 0;
        const int side = alongRow ? board.Columns() : board.Rows();
        const int at = random.Range(0, side);
        const Vec2 tap = alongRow ? Vec2(at, gap.y) : Vec2(gap.x, at);
        if (board.Slide(tap)) taps.push_back(tap);
    }
    return taps;
}

Board Played(Board board, const std::vector<Vec2>& taps) {
    for (const Vec2 tap : taps) EXPECT_TRUE(board.Slide(tap));
    return board;
}

TEST(TextNotationTest, HandWrittenBoardsAndSolvesReadAsThePlayerMeansThem) {
    struct Case {
        const char* board;
        const char* solve;
        const char* solved;  // the board the solve leaves
    };
    const Case cases[] = {
        // The gap in the middle: the tile below goes up, the one right of the new gap left, ...
        {"1 2 3/4 0 5/7 8 6", "UL", "1 2 3/4 8 5/7 6 0"},
        {"1 2 3/4 5 6/7 8 0", "", "1 2 3/4 5 6/7 8 0"},
        // A push of two tiles reads as a run of two.
        {"1 2 3/4 5 6/0 7 8", "L2", "1 2 3/4 5 6/7 8 0"},
        {"0 1 2/3 4 5/6 7 8", "L2U2", "1 2 5/3 4 8/6 7 0"},
        {"1 2 3/4 5 6/7 8 0", "DRURDL2", "1 2 3/8 5 0/4 7 6"},
        // Non-square: 4 wide, 3 high.
        {"1 2 3 4/5 6 7 8/9 10 0 11", "L", "1 2 3 4/5 6 7 8/9 10 11 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board + std::string(" then ") + c.solve);
        std::string error;
        const std::optional<Board> start = TextNotation::BoardFromText(c.board, &error);
        ASSERT_TRUE(start) << error;
        EXPECT_EQ(TextNotation::BoardToText(*start), c.board);
        const auto taps = TextNotation::SolveFromText(*start, c.solve, &error);
        ASSERT_TRUE(taps) << error;
        EXPECT_EQ(TextNotation::BoardToText(Played(*start, *taps)), c.solved);
        EXPECT_EQ(TextNotation::SolveToText(*start, *taps), c.solve);
    }
    // The rows of the solved 3 x 3, the way the community writes them.
    EXPECT_EQ(TextNotation::BoardToText(Board(3, 3)), "1 2 3/4 5 6/7 8 0");
}

TEST(TextNotationTest, EveryBoardSizeRoundTripsItsBoardAndItsSolve) {
    engine::Random random(2027);
    for (int columns = 3; columns <= Board::kMaxSide; ++columns) {
        for (int rows = 3; rows <= Board::kMaxSide; ++rows) {
            SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
            const Board start = FairScramble(columns, rows, random);
            const std::string boardText = TextNotation::BoardToText(start);
            std::string error;
            const std::optional<Board> read = TextNotation::BoardFromText(boardText, &error);
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(*read, start);

            const std::vector<Vec2> taps = RandomTaps(start, 80, random);
            const std::optional<std::string> solveText = TextNotation::SolveToText(start, taps);
            ASSERT_TRUE(solveText);
            const auto readTaps = TextNotation::SolveFromText(start, *solveText, &error);
            ASSERT_TRUE(readTaps) << error << " in " << *solveText;
            // Runs of the same way merge, so the taps may be fewer; the board they leave is the same.
            EXPECT_EQ(Played(start, *readTaps), Played(start, taps));
            EXPECT_LE(readTaps->size(), taps.size());
            EXPECT_EQ(TextNotation::SolveToText(start, *readTaps), *solveText);
        }
    }
}

TEST(TextNotationTest, PastedBoardsThatAreNotBoardsOrCannotBeSolvedSayWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"", "There is no board in the text"},
        {"  \n / ", "There is no board in the text"},
        {"1 2 3/4 5 6/7 0", "row 3 has 2 numbers, the first row 3"},
        {"1 2 3/4 5 6/7 8 9", "9 is not a tile of a 3\u00D73 board"},
        {"1 2 3/4 5 6/7 8 8", "8 is there twice"},
        {"1 2 3/4 x 6/7 8 0", "\"x\" in row 2 is not a tile number"},
        {"1 2 3/4 -5 6/7 8 0", "-5 is not a tile of a 3\u00D73 board"},
        {"1 2 3/4 5.0 6/7 8 0", "\"5.0\" in row 2 is not a tile number"},
        {"1 2 3//4 5 6/7 8 0", "row 2 is empty"},
        {"1 2 3/4 5 6/7 8 0/", "row 4 is empty"},
        {"1 0", "a board is 2 to "},
        {"2 1 3/4 5 6/7 8 0", "This board cannot be solved"},
        {"1 2 3/4 5 6/8 7 0", "This board cannot be solved"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TextNotation::BoardFromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    }
    // A board with a row more than the largest is refused, however the rows are made.
    std::string tall;
    for (int row = 0; row < Board::kMaxSide + 1; ++row) tall += row == 0 ? "1 0" : "/2 3";
    std::string error;
    EXPECT_FALSE(TextNotation::BoardFromText(tall, &error));
    EXPECT_NE(error.find("2 to " + std::to_string(Board::kMaxSide) + " tiles wide and high"), std::string::npos)
        << error;
}

TEST(TextNotationTest, BoardsCopiedFromElsewhereReadWithLineBreaksAndSpacing) {
    const char* texts[] = {
        "1 2 3/4 5 6/7 8 0\n",
        "  1  2\t3 / 4 5 6 /7 8 0  ",
        "1 2 3\n4 5 6\n7 8 0",
        "1 2 3/\r\n4 5 6/\r\n7 8 0\r\n",
    };
    for (const char* text : texts) {
        std::string error;
        const std::optional<Board> board = TextNotation::BoardFromText(text, &error);
        ASSERT_TRUE(board) << text << ": " << error;
        EXPECT_EQ(*board, Board(3, 3)) << text;
    }
}

TEST(TextNotationTest, SolvesThatAreNotSolvesOrCannotBeMadeSayWhich) {
    const Board solved(3, 3);
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        // From solved, the gap is at the bottom right: nothing is right of it to go left.
        {"L", "The 1st move, L, cannot be made on this board"},
        {"RL3", "The 2nd move, L3, cannot be made"},
        {"R3", "The 1st move, R3, cannot be made"},
        {"RX", "\"X\" is not a move"},
        {"r", "\"r\" is not a move"},
        {"R0", "the 1st move, R0, counts 1 to "},
        {"R99999999999999", "the 1st move, R9999999, counts 1 to "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TextNotation::SolveFromText(solved, c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    }
    // Spaces between the moves are allowed.
    const auto taps = TextNotation::SolveFromText(solved, " R D2 \n", nullptr);
    ASSERT_TRUE(taps);
    EXPECT_EQ(TextNotation::SolveToText(solved, *taps), "RD2");
    // A tap that cannot be made is no solve to write.
    EXPECT_FALSE(TextNotation::SolveToText(solved, {Vec2(0, 0)}));
}

}  // namespace
}  // namespace tessaly
