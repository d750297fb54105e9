// Input at a speed solver's pace: in free play a move asked for while the last
// one still slides ends that slide at once and is made in the same frame, by
// tap, drag, key or the hover control; levels keep refusing it. The slide
// animation setting decides how long a player's slide takes, in levels too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoardHover.h"
#include "core/FreePlaySetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "levels/PlayerData.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

namespace {

using tessaly::PlayerData;
using tessaly::Refusal;
using tessaly::SlideAnimation;
using tessaly::Vec2;

class FastInputTest : public test_support::GameFixture {
protected:
    // A 4 x 4 board in play with the gap at (1, 3): free play's, which counts every move, or a
    // level's, which waits for each slide.
    void BuildFreeBoard(bool freePlay) {
        StartEngine();
        const std::vector<Vec2> scramble = {{3, 2}, {2, 2}, {1, 2}, {1, 3}};
        if (!freePlay) {
            BuildBoard(4, 4, scramble);
            return;
        }
        tessaly::Board board(4, 4);
        for (const Vec2 cell : scramble) ASSERT_TRUE(board.Slide(cell));
        tessaly::FreePlaySetup setup;
        setup.board = board;
        tessaly::UIGameplayManager::Instance()->StartFreePlay(setup);
        RunFrames(1);
        ASSERT_TRUE(Controller().IsFreePlay());
        ASSERT_EQ(Controller().board, board);
    }
    engine::Vector2 CellCentre(Vec2 cell) {
        const engine::Rect grid = Engine().ScreenRectOf(Controller().puzzleGrid->Owner());
        const auto& board = Controller().board;
        return {grid.x + (static_cast<float>(cell.x) + 0.5f) * grid.width / static_cast<float>(board.Columns()),
                grid.y + (static_cast<float>(cell.y) + 0.5f) * grid.height / static_cast<float>(board.Rows())};
    }
    // Where a tile stands on screen, in the grid's own units, and where its cell is.
    engine::Vector2 TilePlace(int number) { return Tile(number).gameObject().Rect().LocalPosition(); }
    engine::Vector2 CellPlace(Vec2 cell) {
        return Controller().tilePosition.at(static_cast<std::size_t>(cell.y * Controller().board.Columns() + cell.x));
    }
    // Frames until no slide is on its way any more (0: none was).
    int FramesUntilAtRest() {
        int frames = 0;
        while (Controller().TilesMoving() && frames < 120) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    // The tile beside the gap on the side a key slides from ("Left" slides the tile right of the gap).
    Vec2 KeySource(const std::string& key) {
        const Vec2 gap = Controller().board.Gap();
        if (key == "Left") return {gap.x + 1, gap.y};
        if (key == "Right") return {gap.x - 1, gap.y};
        if (key == "Up") return {gap.x, gap.y + 1};
        return {gap.x, gap.y - 1};
    }
};

TEST_F(FastInputTest, ATapDuringASlideIsMadeAndCountedInThatFrameInFreePlayAndRefusedInALevel) {
    struct Case {
        bool freePlay;
        int movesAfterSecondTap;
        Refusal secondRefusal;
    };
    for (const Case c : {Case{true, 2, Refusal::None}, Case{false, 1, Refusal::TilesMoving}}) {
        SCOPED_TRACE(c.freePlay ? "free play" : "level");
        BuildFreeBoard(c.freePlay);
        const Vec2 first(1, 2);  // above the gap: slides down
        const int firstTile = Controller().board.At(first);
        ASSERT_TRUE(Controller().Tap(first, tessaly::TileController::kMoveSpeed).Moved());
        RunFrames(2);
        ASSERT_TRUE(Controller().TilesMoving()) << "the first slide is on its way";
        ASSERT_NE(TilePlace(firstTile), CellPlace(Vec2(1, 3)));

        // The tile to the right of the new gap (1, 2), while the first still slides.
        const Vec2 second(2, 2);
        const int secondTile = Controller().board.At(second);
        const tessaly::TapResult result = Controller().Tap(second, tessaly::TileController::kMoveSpeed);
        EXPECT_EQ(result.refusal, c.secondRefusal);
        EXPECT_EQ(Controller().attempt.currentMoves, c.movesAfterSecondTap);
        if (!c.freePlay) continue;
        EXPECT_EQ(TilePlace(firstTile), CellPlace(Vec2(1, 3))) << "the first slide ended in its cell at once";
        EXPECT_EQ(Controller().board.At(Vec2(1, 2)), secondTile);
        EXPECT_TRUE(Controller().TilesMoving()) << "the second slide is on its way";
        EXPECT_EQ(FramesUntilAtRest(), 8);
        EXPECT_EQ(TilePlace(secondTile), CellPlace(Vec2(1, 2)));
        EXPECT_EQ(TilePlace(firstTile), CellPlace(Vec2(1, 3))) << "the first never moved again";
    }
}

TEST_F(FastInputTest, EachSlideAnimationSettingTakesItsTimeForTapsAndUndosAlike) {
    struct Case {
        SlideAnimation animation;
        int frames;  // after the tap's own, at 60 frames a second
    };
    // 0.125 s is 7.5 frames, 0.05 s is 3; off never leaves a slide on its way.
    for (const Case c :
         {Case{SlideAnimation::Smooth, 8}, Case{SlideAnimation::Fast, 3}, Case{SlideAnimation::Off, 0}}) {
        SCOPED_TRACE(std::string(tessaly::SlideAnimationName(c.animation)));
        BuildFreeBoard(false);
        PlayerData::Instance()->SetSlideAnimation(c.animation);
        const int tile = Controller().board.At(Vec2(0, 3));
        TapTile(tile);  // left of the gap: slides right (one frame runs)
        EXPECT_EQ(Controller().board.At(Vec2(1, 3)), tile);
        EXPECT_EQ(FramesUntilAtRest(), c.frames);
        if (c.animation == SlideAnimation::Off) EXPECT_FALSE(Controller().TilesMoving());
        EXPECT_EQ(TilePlace(tile), CellPlace(Vec2(1, 3)));

        ASSERT_TRUE(Controller().UndoMove());
        EXPECT_EQ(c.animation == SlideAnimation::Off, !Controller().TilesMoving());
        EXPECT_EQ(FramesUntilAtRest(), c.frames);
        EXPECT_EQ(TilePlace(tile), CellPlace(Vec2(0, 3)));
        EXPECT_EQ(Controller().attempt.currentMoves, 2) << "an undo counts as a move";
    }
}

TEST_F(FastInputTest, WithTheAnimationOffALevelTakesATapInEveryFrame) {
    BuildFreeBoard(false);
    PlayerData::Instance()->SetSlideAnimation(SlideAnimation::Off);
    // Back and forth between two cells, one tap a frame: the gap is never left sliding.
    for (int tap = 0; tap < 20; ++tap) {
        const Vec2 cell = tap % 2 == 0 ? Vec2(0, 3) : Vec2(1, 3);
        ASSERT_FALSE(Controller().TilesMoving());
        TapTile(Controller().board.At(cell));
    }
    EXPECT_EQ(Controller().attempt.currentMoves, 20);
}

TEST_F(FastInputTest, KeysAndDragsTwoFramesApartEachCountInFreePlayOnly) {
    struct Case {
        bool freePlay;
        bool drags;
        int moves;  // of 12
    };
    const Case cases[] = {
        {true, false, 12},
        {true, true, 12},
        {false, false, 3},  // a slide busies the board for 9 frames: one move in five gets through
        {false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.freePlay ? "free play" : "level") + (c.drags ? ", drags" : ", keys"));
        BuildFreeBoard(c.freePlay);
        for (int move = 0; move < 12; ++move) {
            // The tile beside the gap goes back and forth between (0, 3) and (1, 3): always legal.
            const std::string key = Controller().board.Gap().x == 0 ? "Left" : "Right";
            const Vec2 source = KeySource(key);
            if (!c.drags) {
                PressKey(key);
                RunFrames(1);
                continue;
            }
            // Press and a drag beyond the drag distance in one frame, released in the next.
            const engine::Vector2 start = TileCentre(Controller().board.At(source));
            const engine::Vector2 end = start + engine::Vector2{key == "Right" ? 80.0f : -80.0f, 0.0f};
            Press(start);
            MoveTo(end);
            RunFrames(1);
            Release(end);
            RunFrames(1);
        }
        EXPECT_EQ(Controller().attempt.currentMoves, c.moves);
    }
}

TEST_F(FastInputTest, HoverSlidesEachTileNextToTheGapThatThePointerComesOntoAndNothingElse) {
    BuildFreeBoard(true);
    PlayerData::Instance()->SetHoverToSlide(true);
    const auto before = Numbers();
    // A mouse without its button comes onto (3, 0), far from the gap (1, 3).
    MoveTo(CellCentre(Vec2(3, 0)));
    RunFrames(1);
    EXPECT_EQ(Numbers(), before) << "a tile away from the gap stays";
    // Onto (3, 3), then left onto (2, 3), which is beside the gap and slides into it.
    MoveTo(CellCentre(Vec2(3, 3)));
    RunFrames(1);
    EXPECT_EQ(Numbers(), before) << "(3, 3) is not beside the gap (1, 3)";
    const int twoThree = Controller().board.At(Vec2(2, 3));
    MoveTo(CellCentre(Vec2(2, 3)));
    RunFrames(1);
    EXPECT_EQ(Controller().board.At(Vec2(1, 3)), twoThree) << "(2, 3) slid into the gap";
    EXPECT_EQ(Controller().board.Gap(), Vec2(2, 3)) << "the gap is under the pointer";
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    // Wiggling within the gap's cell slides nothing.
    MoveTo(CellCentre(Vec2(2, 3)) + engine::Vector2{6.0f, -6.0f});
    RunFrames(1);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    // Up through (2, 2) and (2, 1) in one quick movement: each comes next to the gap as the one
    // before leaves, so both slide down in order.
    const int twoTwo = Controller().board.At(Vec2(2, 2));
    const int twoOne = Controller().board.At(Vec2(2, 1));
    MoveTo(CellCentre(Vec2(2, 1)));
    RunFrames(1);
    EXPECT_EQ(Controller().board.At(Vec2(2, 3)), twoTwo);
    EXPECT_EQ(Controller().board.At(Vec2(2, 2)), twoOne);
    EXPECT_EQ(Controller().board.Gap(), Vec2(2, 1));
    EXPECT_EQ(Controller().attempt.currentMoves, 3);
}

TEST_F(FastInputTest, HoverMovesNothingWhenSwitchedOffOrInALevel) {
    struct Case {
        bool freePlay;
        bool hoverOn;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.freePlay ? "free play, hover off" : "level, hover on");
        BuildFreeBoard(c.freePlay);
        PlayerData::Instance()->SetHoverToSlide(c.hoverOn);
        const auto before = Numbers();
        for (const Vec2 cell : {Vec2(3, 3), Vec2(2, 3), Vec2(1, 2), Vec2(0, 3)}) {
            MoveTo(CellCentre(cell));
            RunFrames(1);
        }
        EXPECT_EQ(Numbers(), before);
        EXPECT_EQ(Controller().attempt.currentMoves, 0);
    }
}

TEST_F(FastInputTest, WithHoverATapOnATileNextToTheGapSlidesItOnceAndAFartherTapPushesTheLine) {
    BuildFreeBoard(true);
    PlayerData::Instance()->SetHoverToSlide(true);
    // A finger comes down on (0, 3), beside the gap (1, 3), and lifts: one move, not two.
    const int left = Controller().board.At(Vec2(0, 3));
    Press(CellCentre(Vec2(0, 3)));
    Release(CellCentre(Vec2(0, 3)));
    RunFrames(1);
    EXPECT_EQ(Controller().board.At(Vec2(1, 3)), left);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    RunFrames(10);
    // The gap is at (0, 3): a tap on (0, 0) pushes the column's three tiles down.
    const int top = Controller().board.At(Vec2(0, 0));
    Press(CellCentre(Vec2(0, 0)));
    Release(CellCentre(Vec2(0, 0)));
    RunFrames(1);
    EXPECT_EQ(Controller().board.At(Vec2(0, 1)), top);
    EXPECT_EQ(Controller().board.Gap(), Vec2(0, 0));
    EXPECT_EQ(Controller().attempt.currentMoves, 2);
}

}  // namespace
