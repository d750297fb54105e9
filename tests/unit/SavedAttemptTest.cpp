// The saved level in progress on its own: it reads back exactly as written,
// text that is not a level in progress is refused with a reason, and a save
// fits only its own level, board size and time limits.

#include <gtest/gtest.h>

#include "core/SavedAttempt.h"
#include "levels/LevelData.h"

using tessaly::Board;
using tessaly::LevelData;
using tessaly::SavedAttempt;

namespace {

// Starts from one valid save and changes it a little at a time, so that a failing check points to
// a single rule. ASave gives that save, and Level gives the level it is held against. The
// round-trip tests send a save through ToText and FromText and compare the whole result. The
// refusal tests run tables of bad texts or unfitting levels and look for part of the reason, where
// an empty reason from WhyNotFor means that the save fits.
SavedAttempt ASave() {
    SavedAttempt saved;
    saved.mode = 2;
    saved.id = 7;
    // Board text is columns x rows, then the rows parted by slashes, with 0 for the empty cell.
    // The timed-moves test relies on this exact layout as the end of its two moves.
    saved.board = *Board::FromText("3x3:1,2,3/4,0,6/7,5,8");
    saved.moves = 12;
    // 34.517 has no exact binary form, so a clock written with too few digits would come back as
    // another float. The countdown below must not be ahead of this time, or reading refuses the
    // save.
    saved.currentTime = 34.517f;
    saved.timeCounter = 4.25f;
    saved.timeLimit = 30.0f;
    saved.startBoard = *Board::FromText("3x3:4,1,3/7,2,6/5,0,8");
    saved.tileSlides = 14;
    return saved;
}

// Columns come before rows, as in board text: Level(2, 7, 4, 3, 90) is a 4x3 level with a 90 s
// limit. A time of 0 means untimed.
LevelData Level(int mode, int id, int col, int row, int time) {
    LevelData level;
    level.mode = mode;
    level.id = id;
    level.col = col;
    level.row = row;
    level.time = time;
    return level;
}

}  // namespace

TEST(SavedAttemptTest, ReadsBackExactlyAsWritten) {
    const SavedAttempt saved = ASave();
    std::string error;
    const std::optional<SavedAttempt> read = SavedAttempt::FromText(saved.ToText(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, saved) << "the clocks keep every bit of their floats";
    EXPECT_EQ(SavedAttempt::LevelNamedIn(saved.ToText()), std::make_pair(2, 7));

    // A save without its start (as the first saves were written) reads too: the win then shows the moves alone.
    SavedAttempt startless = saved;
    // A default Board stands for no start. The slide count is cleared with it because the two go
    // together: a start board without tile slides is refused further down.
    startless.startBoard = Board();
    startless.tileSlides = 0;
    EXPECT_EQ(startless.ToText().find("startBoard"), std::string::npos);
    // Comparing the optional itself makes a refused text fail the check, with no empty optional
    // dereferenced.
    EXPECT_EQ(SavedAttempt::FromText(startless.ToText()), startless);
}

TEST(SavedAttemptTest, TheTimedMovesReadBackOnlyWhenTheyLeadFromTheStartToTheBoard) {
    SavedAttempt saved = ASave();
    // The empty cell is at column 0, row 2. Moving cell 1,2 slides the 7 left, then cell 1,1
    // slides the 5 down, which gives 1,2,3/4,0,6/7,5,8, the board of ASave. Changing either board
    // breaks this replay.
    saved.startBoard = *Board::FromText("3x3:1,2,3/4,5,6/0,7,8");
    // Must equal the length of the timed list, since a list shorter than the count is dropped.
    saved.moves = 2;
    saved.timedMoves = std::vector<tessaly::TimedMove>{{{1, 2}, 500}, {{1, 1}, 900}};
    EXPECT_EQ(SavedAttempt::FromText(saved.ToText()), saved);

    // Moves that do not replay are left out (the level itself goes on); the history then starts from the board.
    const std::string withoutMoves = [&] {
        SavedAttempt copy = saved;
        copy.timedMoves.reset();
        return copy.ToText();
    }();
    // The moves field is raw JSON with its own quotes, so the last case can put a bare number
    // there. After 1,2 the empty cell is at 1,2, so cell 2,0 shares no row or column with it,
    // while 2,2 is legal but slides the 8 and ends on the solved board instead of the saved one.
    const struct {
        const char* what;
        std::string moves;
    } cases[] = {
        {"a move that is not legal there", R"("1,2@500;2,0@900")"},
        {"moves that lead to another board", R"("1,2@500;2,2@900")"},
        {"fewer moves than were counted", R"("1,2@500")"},
        {"a cell off the board", R"("1,2@500;1,9@900")"},
        {"not a list of moves", R"("1,2@500;1,1")"},
        {"not a text", "12"},
    };
    for (const auto& c : cases) {
        std::string text = withoutMoves;
        // Inserts before the last character, so this needs ToText to end with the closing brace
        // and nothing after it.
        text.insert(text.size() - 1, R"(,"timedMoves":)" + c.moves);
        std::string error;
        const std::optional<SavedAttempt> read = SavedAttempt::FromText(text, &error);
        ASSERT_TRUE(read) << c.what << ": " << error;
        EXPECT_FALSE(read->timedMoves.has_value()) << c.what;
        EXPECT_EQ(read->board, saved.board) << c.what;
    }
}

TEST(SavedAttemptTest, TheLargestCountsPlayCanReachReadBack) {
    SavedAttempt longest = ASave();
    // Both counts sit exactly on their limits, which must still be accepted. The refusal table
    // tries 2147483647 for each, which fits a 32-bit int and so tests the range.
    longest.moves = tessaly::kMostMoves;
    longest.tileSlides = tessaly::kMostTileSlides;
    const std::optional<SavedAttempt> read = SavedAttempt::FromText(longest.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, longest);
}

TEST(SavedAttemptTest, TextThatIsNotALevelInProgressIsRefusedWithAReason) {
    // Has no braces, mode or id, so a case can put a bad level name before it or a start board
    // after it. Cases that damage one of these fields spell out the whole text.
    const std::string good =
        R"("board":"3x3:1,2,3/4,0,6/7,5,8","moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0)";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;  // part of the reason given
    };
    // Apart from the texts that are no object at all, a case breaks one rule, so the reason found
    // belongs to that rule. For example, swapping 1 and 2 on a solved 3x3 board leaves one
    // inversion, an odd number, which no slides can undo.
    const Case cases[] = {
        {"empty", "", "not a JSON object"},
        {"garbage", "\x01\xff{{", "not a JSON object"},
        {"cut short", R"({"mode":1,"id":0,"board":"3x3:1,2)", "not a JSON object"},
        {"an array", "[1,2,3]", "not a JSON object"},
        {"no mode", R"({"id":0,)" + good + "}", "names no level"},
        {"mode 4", R"({"mode":4,"id":0,)" + good + "}", "names no level"},
        {"mode as text", R"({"mode":"1","id":0,)" + good + "}", "names no level"},
        {"negative id", R"({"mode":1,"id":-1,)" + good + "}", "names no level"},
        {"no board", R"({"mode":1,"id":0,"moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})", "no board"},
        {"board not text", R"({"mode":1,"id":0,"board":7,"moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "no board"},
        {"not a permutation",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,5","moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "more than one cell"},
        {"wrong cell count",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5","moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "does not read back"},
        {"unsolvable (two tiles swapped)",
         R"({"mode":1,"id":0,"board":"3x3:2,1,3/4,5,6/7,8,0","moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "cannot be solved"},
        {"smaller than a level",
         R"({"mode":1,"id":0,"board":"1x2:1/0","moves":3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "smaller than any level"},
        {"negative moves",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":-3,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "move count"},
        {"more moves than play can reach",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":2147483647,"currentTime":5,"timeCounter":5,)"
         R"("timeLimit":0})",
         "move count"},
        {"more tile slides than play can reach",
         R"({"mode":1,"id":0,)" + good + R"(,"startBoard":"3x3:1,2,3/4,5,6/7,0,8","tileSlides":2147483647})",
         "tile slides"},
        {"moves as a fraction",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":2.5,"currentTime":5,"timeCounter":5,"timeLimit":0})",
         "move count"},
        {"no clock", R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":3,"timeCounter":5,"timeLimit":0})",
         "clocks"},
        {"negative time",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":3,"currentTime":-1,"timeCounter":0,"timeLimit":0})",
         "clocks"},
        {"time beyond a year",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":3,"currentTime":1e300,"timeCounter":5,"timeLimit":0})",
         "clocks"},
        {"countdown ahead of the time played",
         R"({"mode":1,"id":0,"board":"3x3:1,2,3/4,0,6/7,5,8","moves":3,"currentTime":5,"timeCounter":9,"timeLimit":60})",
         "countdown"},
        {"start board of another size",
         R"({"mode":1,"id":0,)" + good + R"(,"startBoard":"3x4:1,2,3/4,5,6/7,8,9/10,11,0","tileSlides":1})",
         "start board"},
        {"unsolvable start board",
         R"({"mode":1,"id":0,)" + good + R"(,"startBoard":"3x3:2,1,3/4,5,6/7,8,0","tileSlides":1})", "start board"},
        {"start board without its tile slides",
         R"({"mode":1,"id":0,)" + good + R"(,"startBoard":"3x3:1,2,3/4,5,6/7,0,8"})", "tile slides"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left from an earlier one cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(SavedAttempt::FromText(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SavedAttemptTest, ASaveFitsOnlyItsOwnLevelSizeAndLimits) {
    SavedAttempt saved = ASave();  // mode 2, id 7, 3 x 3, revived (30 s)
    // The save's 30 s differs from the level's 90 s and still fits, because a revived attempt runs
    // on 30 s.
    EXPECT_EQ(saved.WhyNotFor(Level(2, 7, 3, 3, 90)), "");
    // Stays at 90 for the table below, where it matches neither the 120 s level nor the untimed
    // one.
    saved.timeLimit = 90.0f;
    EXPECT_EQ(saved.WhyNotFor(Level(2, 7, 3, 3, 90)), "") << "the level's own limit";
    struct Case {
        const char* what;
        LevelData level;
        std::string reason;
    };
    const Case cases[] = {
        {"another id", Level(2, 8, 3, 3, 90), "another level"},
        {"another mode", Level(1, 7, 3, 3, 90), "another level"},
        {"another size", Level(2, 7, 4, 3, 90), "3x3 but the level's is 4x3"},
        {"another limit", Level(2, 7, 3, 3, 120), "time limit"},
        {"a limit on an untimed level", Level(2, 7, 3, 3, 0), "time limit"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(saved.WhyNotFor(c.level).find(c.reason), std::string::npos)
            << c.what << ": " << saved.WhyNotFor(c.level);
    }
    // Set only after the table, whose limit cases need the 90.
    saved.timeLimit = 0.0f;
    EXPECT_EQ(saved.WhyNotFor(Level(2, 7, 3, 3, 0)), "") << "untimed";
}
