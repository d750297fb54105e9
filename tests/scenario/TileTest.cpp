// Tiles in the real game scene: taps, pushes, drags, the one-slide rule,
// the tutorial gate, faces and the in-place colouring.

#include <gtest/gtest.h>

#include "app/Theme.h"
#include "engine/ui/Label.h"
#include "levels/TutorialManager.h"
#include "support/GameFixture.h"

using tessaly::GameState;
using tessaly::State;
using tessaly::TileType;
using tessaly::Vec2;
using test_support::GameFixture;

namespace {
using Rows = std::vector<std::vector<int>>;
}

// Every board starts scrambled to 1 2 3 / 4 8 5 / 7 6 _ : the gap at the bottom right, tiles 5, 6 and 8 away.
class TileTest : public GameFixture {
protected:
    void SetUp() override {
        StartEngine();
        BuildBoard(3, 3, {{2, 1}, {1, 1}, {1, 2}, {2, 2}});
    }
};

TEST_F(TileTest, ATapOnATileInLineWithTheGapSlidesItAndCountsOneMove) {
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 6, 0}}));
    TapTile(6);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 0, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    EXPECT_EQ(SlideSounds(), 1);
}

TEST_F(TileTest, ATapOffTheGapsRowAndColumnDoesNothing) {
    TapTile(1);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 6, 0}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    EXPECT_EQ(SlideSounds(), 0);
}

TEST_F(TileTest, ATapPushesTheWholeLineAsOneMove) {
    TapTile(7);  // row 7 6 _ : both move right together
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {0, 7, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    EXPECT_EQ(SlideSounds(), 1);
    TapTile(1);  // refused: the push still animates
    RunSeconds(0.3f);
    TapTile(1);  // column 1 4 _ : both move down
    EXPECT_EQ(Numbers(), (Rows{{0, 2, 3}, {1, 8, 5}, {4, 7, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 2);
}

TEST_F(TileTest, APushStartsAtTheTileNextToTheGapAllInOneFrame) {
    BuildBoard(4, 1, {{2, 0}});  // 1 2 _ 3
    TapTile(1);
    // All three slide at once; the tile beside the gap started first, so it leads by no more than one step.
    const float tileSize = Controller().TileSize();
    for (int number : {1, 2}) {
        const auto& tile = Tile(number);
        EXPECT_GT(tile.t, 0.0f) << "tile " << number << " is moving";
        EXPECT_NEAR(tile.endPosition.x - tile.startPosition.x, tileSize, 1e-3f);
    }
}

TEST_F(TileTest, ASlideLastsAnEighthOfASecondAndEndsExactlyOnTheCell) {
    const engine::Vector2 before = Tile(6).rectTransform().LocalPosition();
    const float size = Controller().TileSize();
    TapTile(6);
    // 0.125 s at 60 frames a second, counted from the tap's own frame.
    RunFrames(7);
    const engine::Vector2 after = Tile(6).rectTransform().LocalPosition();
    EXPECT_FLOAT_EQ(after.x, before.x + size);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_TRUE(Controller().TilesMoving()) << "arrival is noticed on the next step";
    RunFrames(1);
    EXPECT_FALSE(Controller().TilesMoving());
}

TEST_F(TileTest, TapsWhileASlideAnimatesAreRefusedAndNotCounted) {
    TapTile(6);
    TapTile(8);  // 8 is now in line with the gap, but 6 is still moving
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 0, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    RunSeconds(0.2f);
    TapTile(8);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 0, 5}, {7, 8, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 2);
}

TEST_F(TileTest, ADragActsOnlyOnceItTravelsMoreThanFiftyPixelsWhateverItsDirection) {
    // Drag distance is counted from where the finger went down.
    DragTile(6, {45.0f, 0.0f}, 5);
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    DragTile(6, {0.0f, -80.0f}, 4);  // upwards, yet 6 slides right into the gap
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 0, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
}

TEST_F(TileTest, ADragCountsFromThePressAndItsFirstMovementCanSlideTheTile) {
    // Each drag is one movement, as a quick flick delivers it; 6 slides to and fro between its cell and the gap.
    struct Case {
        float distance;
        int moves;
    };
    const Case cases[] = {{50.0f, 0}, {51.0f, 1}, {60.0f, 2}, {300.0f, 3}, {-51.0f, 4}};
    for (const Case& c : cases) {
        DragTile(6, {c.distance, 0.0f}, 1);
        RunSeconds(0.3f);
        EXPECT_EQ(Controller().attempt.currentMoves, c.moves) << c.distance << " px";
    }
}

TEST_F(TileTest, ADragThatKeepsMovingWhileItsSlideAnimatesTriggersOnlyThatSlide) {
    DragTile(6, {200.0f, 0.0f}, 12);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 0, 6}}));
}

TEST_F(TileTest, ADragResumedAfterItsSlideEndedSlidesTheTileBack) {
    const engine::Vector2 start = TileCentre(6);
    Press(start);
    RunFrames(1);
    MoveTo(start + engine::Vector2{30.0f, 0.0f});  // the drag begins
    RunFrames(1);
    MoveTo(start + engine::Vector2{90.0f, 0.0f});  // beyond 50: slides right
    RunFrames(1);
    RunSeconds(0.3f);
    MoveTo(start + engine::Vector2{95.0f, 0.0f});  // the slide has ended: triggers again
    RunFrames(1);
    RunSeconds(0.3f);
    Release(start);
    RunFrames(1);
    EXPECT_EQ(Controller().attempt.currentMoves, 2);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 6, 0}}));
}

TEST_F(TileTest, TilesMoveOnlyInPlay) {
    const Rows start = Numbers();
    // The pause after a scramble (of no moves here: the board stays as it is).
    Controller().ShufflePuzzleImmediately();
    ASSERT_EQ(GameState::Get(), State::Shuffle);
    ASSERT_EQ(Numbers(), start);
    TapTile(6);
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    EXPECT_EQ(Controller().Tap(Vec2(1, 2), 8.0f).refusal, tessaly::Refusal::NotPlaying);
    RunSeconds(0.6f);
    ASSERT_EQ(GameState::Get(), State::Play);
    // Out of time: the lose popup covers the board, and the board itself refuses too.
    Controller().AddBonusLevelTime(0.01f);
    RunFrames(1);
    ASSERT_EQ(GameState::Get(), State::Pause);
    EXPECT_EQ(Controller().Tap(Vec2(1, 2), 8.0f).refusal, tessaly::Refusal::NotPlaying);
    // Left for the menu.
    Controller().EndAttempt();
    ASSERT_EQ(GameState::Get(), State::Menu);
    TapTile(6);
    EXPECT_EQ(Controller().Tap(Vec2(1, 2), 8.0f).refusal, tessaly::Refusal::NotPlaying);
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    EXPECT_EQ(Numbers(), start);
}

TEST_F(TileTest, DuringATutorialOnlyTheTileAtTheTutorialCellMoves) {
    tessaly::TutorialManager* tutorial = tessaly::TutorialManager::Instance();
    // A one-step script for this board: tile 5, above the gap, moves down.
    tutorial->tutorialDatas = {{9, 9, {{Vec2(2, 1), 5, 8}}}};
    tutorial->InitTutorial(9, 9);
    ASSERT_TRUE(tessaly::TutorialManager::IsOnTutorial());
    TapTile(6);
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    TapTile(5);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 0}, {7, 6, 5}}));
    RunSeconds(0.6f);
    EXPECT_FALSE(tessaly::TutorialManager::IsOnTutorial()) << "the one step was taken";
}

TEST_F(TileTest, NumbersTurnToTheirInPlaceColourOneFrameAfterArriving) {
    // Six moves bring tile 6 home to the right end of the middle row.
    EXPECT_EQ(Tile(6).numberText->color, tessaly::theme::kTileNumber.Either());
    TapTile(5);  // 5 down: 1 2 3 / 4 8 _ / 7 6 5
    RunSeconds(0.3f);
    TapTile(8);  // 8 right: 1 2 3 / 4 _ 8 / 7 6 5
    RunSeconds(0.3f);
    TapTile(6);  // 6 up: 1 2 3 / 4 6 8 / 7 _ 5
    RunSeconds(0.3f);
    TapTile(5);  // 5 left: 1 2 3 / 4 6 8 / 7 5 _
    RunSeconds(0.3f);
    TapTile(8);  // 8 down: 1 2 3 / 4 6 _ / 7 5 8
    RunSeconds(0.3f);
    TapTile(6);  // 6 right, home: 1 2 3 / 4 _ 6 / 7 5 8
    RunFrames(8);
    EXPECT_EQ(Tile(6).numberText->color, tessaly::theme::kTileNumber.Either()) << "arrived, not yet recoloured";
    RunFrames(1);
    EXPECT_EQ(Tile(6).numberText->color, tessaly::theme::kTileNumberHome.Either());
    EXPECT_EQ(Tile(8).numberText->color, tessaly::theme::kTileNumber.Either());
    EXPECT_EQ(Tile(4).numberText->color, tessaly::theme::kTileNumberHome.Either());
}

TEST_F(TileTest, PictureTilesNeverShowTheirNumber) {
    auto& tile = Tile(1);
    tile.SetNumber(1, true, TileType::Picture);
    EXPECT_FALSE(tile.numberTextImage->gameObject().ActiveSelf());
    EXPECT_TRUE(tile.imagePuzzle->ActiveSelf());
    tile.SetNumber(1, true, TileType::NumberPics);
    EXPECT_TRUE(tile.numberTextImage->gameObject().ActiveSelf());
    tile.SetNumber(1, false, TileType::NumberPics);
    EXPECT_FALSE(tile.numberTextImage->gameObject().ActiveSelf());
    tile.SetNumber(1, true, TileType::Classic);
    EXPECT_TRUE(tile.normalPuzzle->ActiveSelf());
    EXPECT_FALSE(tile.imagePuzzle->ActiveSelf());
}

TEST_F(TileTest, PictureNumberLabelsAreInsetByTheTileWidth) {
    auto& tile = Tile(1);
    tile.tileRect->SetSize({160.0f, 160.0f});
    tile.CalculateTextSize();
    const engine::Rect label = tile.numberTextImage->rectTransform().WorldRect();
    const engine::Rect parent = tile.numberTextImage->gameObject().Parent()->Rect().WorldRect();
    // In the tile's own units, whatever scale the board is shown at.
    const float scale = tile.numberTextImage->rectTransform().WorldScale().x;
    EXPECT_NEAR((label.x - parent.x) / scale, 16.0f, 1e-3f);
    EXPECT_NEAR((parent.xMax() - label.xMax()) / scale, 16.0f, 1e-3f);
    EXPECT_NEAR((parent.yMax() - label.yMax()) / scale, 16.0f, 1e-3f);
    EXPECT_NEAR((label.y - parent.y) / scale, 32.0f, 1e-3f);
}

TEST_F(TileTest, AskingWhereATileWouldGoMovesNothingAndADirectedSlidePushesTheLine) {
    // 1 2 3 / 4 8 5 / 7 6 _ : tile 7 is two cells left of the gap, 6 next to it, 1 out of line.
    tessaly::TileController& seven = Tile(7);
    EXPECT_EQ(seven.GetSlideDirection(true), tessaly::Direction::Right());
    EXPECT_EQ(seven.GetSlideDirection(false), tessaly::Direction::None()) << "alone it has no free cell";
    EXPECT_TRUE(seven.CanSlide(tessaly::Direction::Right(), true));
    EXPECT_FALSE(seven.CanSlide(tessaly::Direction::Right(), false));
    EXPECT_FALSE(seven.CanSlide(tessaly::Direction::Up(), true));
    EXPECT_EQ(Tile(1).GetSlideDirection(true), tessaly::Direction::None());
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {7, 6, 0}})) << "asking moved nothing";

    EXPECT_FALSE(seven.Slide(tessaly::Direction::Left()));
    EXPECT_TRUE(seven.Slide(tessaly::Direction::Right()));
    EXPECT_EQ(Numbers(), (Rows{{1, 2, 3}, {4, 8, 5}, {0, 7, 6}}));
    EXPECT_EQ(Controller().attempt.currentMoves, 0) << "only a player's tap counts";
    EXPECT_FALSE(Tile(4).Slide(tessaly::Direction::Down())) << "one slide animates at a time";
}
