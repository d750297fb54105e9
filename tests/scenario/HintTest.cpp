// Hints: the lowest misplaced tile is marked until the next slide; in the
// picture-only mode the whole picture shows for two seconds over a blocked board.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "services/EventLog.h"
#include "support/GameFixture.h"

using tessaly::LevelData;
using tessaly::Vec2;
using test_support::GameFixture;

namespace {
// Builds exact 3 x 3 boards by sliding tiles from the solved one, asks for hints and checks the
// mark, the picture, the board and the log. StartWith takes the place of opening a level: it
// points the controller at the fixture's own level data, whose mode decides the form of the hint,
// and then scrambles the board. HintEvents counts analytics entries alone, so one logged hint adds
// one.
int HintEvents() {
    int count = 0;
    for (const auto& event : tessaly::EventLog::All())
        count += event.sink == "analytics" && event.name.ends_with("use_hint");
    return count;
}
}  // namespace

class HintTest : public GameFixture {
protected:
    void StartWith(int mode, const std::vector<Vec2>& scramble) {
        level_.mode = mode;
        level_.col = 3;
        level_.row = 3;
        // The controller is given a pointer, so the data is a fixture member that lasts for the
        // whole test.
        Controller().currLevelData = &level_;
        BuildBoard(3, 3, scramble);
    }
    LevelData level_;
};

TEST_F(HintTest, TheLowestNumberedMisplacedTileIsMarkedOnce) {
    StartEngine();
    // Cells are column, then row, and each names the tile that slides into the gap: 8, 7, 4 and 5
    // in turn. Tile 6 is still at home, and 4 is the lowest of those that are not.
    StartWith(1, {{1, 2}, {0, 2}, {0, 1}, {1, 1}});  // 1 2 3 / 5 _ 6 / 4 7 8
    ASSERT_EQ(Numbers(), (std::vector<std::vector<int>>{{1, 2, 3}, {5, 0, 6}, {4, 7, 8}}));
    Controller().ActiveHint();
    ASSERT_NE(Controller().currentHintTile, nullptr);
    EXPECT_EQ(Controller().currentHintTile->number, 4);
    EXPECT_TRUE(Tile(4).hints[0]->ActiveSelf());
    EXPECT_FALSE(Tile(4).hints[1]->ActiveSelf()) << "mode 1 uses the first mark";
    Controller().ActiveHint();
    EXPECT_EQ(HintEvents(), 1) << "a second press changes and logs nothing";
}

TEST_F(HintTest, TheMarkGoesWithTheNextSlideAndTheNextHintLooksAgain) {
    StartEngine();
    StartWith(2, {{1, 2}, {0, 2}, {0, 1}, {1, 1}});  // 1 2 3 / 5 _ 6 / 4 7 8
    Controller().ActiveHint();
    EXPECT_TRUE(Tile(4).hints[1]->ActiveSelf()) << "mode 2 uses the second mark";
    TapTile(6);  // any slide clears the mark
    EXPECT_FALSE(Tile(4).hints[1]->ActiveSelf());
    EXPECT_FALSE(Controller().onHintShow);
    RunSeconds(0.3f);
    Controller().ActiveHint();
    EXPECT_EQ(Controller().currentHintTile->number, 4);
    // The slide removed the first mark, so the second press counts as a new hint.
    EXPECT_EQ(HintEvents(), 2);
}

TEST_F(HintTest, WithOnlyTilesSevenAndEightAwaySevenIsMarked) {
    StartEngine();
    StartWith(1, {{1, 2}, {0, 2}});  // 1 2 3 / 4 5 6 / _ 7 8
    Controller().ActiveHint();
    ASSERT_NE(Controller().currentHintTile, nullptr);
    // Tiles 1 to 6 are at home, so the search has to go on to the last row.
    EXPECT_EQ(Controller().currentHintTile->number, 7);
}

TEST_F(HintTest, ASolvedBoardShowsAndLogsNothing) {
    StartEngine();
    StartWith(1, {{1, 2}});
    Controller().Reset();
    Controller().CreatePuzzle();  // solved again
    Controller().ActiveHint();
    EXPECT_EQ(Controller().currentHintTile, nullptr);
    EXPECT_FALSE(Controller().onHintShow);
    EXPECT_EQ(HintEvents(), 0);
}

TEST_F(HintTest, PictureOnlyLevelsShowTheWholePictureForTwoSecondsOverABlockedBoard) {
    StartEngine();
    // This gives 1 2 3 / 4 _ 6 / 7 5 8. Tile 5 lies right below the gap, so only the block can
    // keep a tap on it from sliding it.
    StartWith(3, {{1, 2}, {1, 1}});
    const auto before = Numbers();
    Controller().ActiveHint();
    EXPECT_TRUE(Controller().maskBlock->ActiveSelf());
    EXPECT_TRUE(Controller().completeImgRect->Owner().ActiveSelf());
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(Controller().imageBorderGroup->alpha, 1.0f);
    TapTile(5);  // the board takes no touches meanwhile
    Controller().ActiveHint();
    EXPECT_EQ(Numbers(), before);
    // The hint lasts 2.35 seconds in all. This stops one frame and 0.05 seconds short, at about
    // 2.28; the next 0.1 seconds carry it past the end.
    RunSeconds(2.35f - 0.35f - 1.0f / 60.0f - 0.05f);
    EXPECT_TRUE(Controller().onHintShow) << "not over yet";
    RunSeconds(0.1f);
    EXPECT_FALSE(Controller().onHintShow);
    EXPECT_FALSE(Controller().maskBlock->ActiveSelf());
    EXPECT_FALSE(Controller().completeImgRect->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Controller().imageBorderGroup->alpha, 0.0f);
    TapTile(5);
    // A count of one also shows that the tap on the blocked board was not kept for later.
    EXPECT_EQ(Controller().attempt.currentMoves, 1) << "the board responds again";
    EXPECT_EQ(HintEvents(), 0) << "the picture hint logs no event";
}
