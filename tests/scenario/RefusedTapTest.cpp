// A tap that can move nothing says so: the tile tapped out of line with the gap,
// the wrong tile in the tutorial, an undo with nothing to take back. The tile
// (or the Undo button) shakes where it stands, a soft sound plays, and nothing
// else changes: no move is counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Shaker.h"
#include "levels/LevelManager.h"
#include "levels/TutorialManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

namespace {

using tessaly::TypeAudio;
using tessaly::Vec2;

class RefusedTapTest : public test_support::GameFixture {
protected:
    int Sounds(TypeAudio type) {
        const auto& played = tessaly::SoundManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count_if(
            played.begin(), played.end(), [type](const tessaly::PlayedSound& sound) { return sound.type == type; }));
    }
    // Runs the shake through, noting how far the object strayed from where it stood before.
    float GreatestSwing(engine::GameObject& object, engine::Vector2 home) {
        float greatest = std::abs(object.Rect().anchoredPosition.x - home.x);
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames(1);
            greatest = std::max(greatest, std::abs(object.Rect().anchoredPosition.x - home.x));
            EXPECT_EQ(object.Rect().anchoredPosition.y, home.y);
        }
        EXPECT_EQ(object.Rect().anchoredPosition.x, home.x) << "the shake ends where it began";
        return greatest;
    }
};

TEST_F(RefusedTapTest, ATileOutOfLineWithTheGapShakesWithASoftSoundAndNothingMoves) {
    StartEngine();
    BuildBoard(3, 3, {{1, 2}});  // gap at (1, 2)
    const auto board = Numbers();
    const int corner = board[0][0];  // (0, 0): neither in the gap's row nor its column
    ASSERT_NE(corner, 0);
    const engine::Vector2 home = Tile(corner).gameObject().Rect().anchoredPosition;
    TapTile(corner);
    EXPECT_EQ(Numbers(), board);
    EXPECT_EQ(Controller().CurrentMoves(), 0.0f);
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 1);
    EXPECT_EQ(SlideSounds(), 0);
    engine::GameObject& tile = Tile(corner).gameObject();
    ASSERT_NE(tile.GetComponent<engine::Shaker>(), nullptr);
    EXPECT_TRUE(tile.GetComponent<engine::Shaker>()->IsShaking());
    EXPECT_GT(GreatestSwing(tile, home), 4.0f);

    // A tile in line moves as always, and says nothing of the kind.
    TapTile(board[1][1]);
    RunSeconds(0.4f);
    EXPECT_EQ(Controller().CurrentMoves(), 1.0f);
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 1);
}

TEST_F(RefusedTapTest, AnUndoWithNothingToTakeBackShakesItsButton) {
    StartEngine();
    tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(1).at(1));
    RunSeconds(1.0f);
    const auto board = Numbers();
    engine::GameObject* undo = Engine().Find("GameCanvas/GamePanel/OnUndoButtonClick");
    ASSERT_NE(undo, nullptr);
    const engine::Vector2 home = undo->Rect().anchoredPosition;
    TapOn("GameCanvas/GamePanel/OnUndoButtonClick");
    EXPECT_EQ(Numbers(), board);
    EXPECT_EQ(Controller().CurrentMoves(), 0.0f) << "a refused undo is no move";
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 1);
    EXPECT_EQ(Sounds(TypeAudio::Eff_Undo), 0);
    EXPECT_GT(GreatestSwing(*undo, home), 4.0f);

    // Backspace is the same button.
    PressKey("Backspace");
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 2);
    EXPECT_EQ(Controller().CurrentMoves(), 0.0f);
}

TEST_F(RefusedTapTest, TheWrongTileInTheTutorialShakesAndTheHandWaits) {
    StartEngine();
    tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(1).at(0));
    RunSeconds(0.6f);
    ASSERT_TRUE(tessaly::TutorialManager::IsOnTutorial());
    const Vec2 asked = tessaly::TutorialManager::Instance()->GetGridTut();
    tessaly::TileController* wrong = nullptr;
    for (tessaly::TileController* tile : Controller().GetAllTilesCanSlide()) {
        if (!(tile->GridPos() == asked)) wrong = tile;
    }
    ASSERT_NE(wrong, nullptr);
    const auto board = Numbers();
    const engine::Vector2 home = wrong->gameObject().Rect().anchoredPosition;
    TapTile(wrong->number);
    EXPECT_EQ(Numbers(), board);
    EXPECT_EQ(Controller().CurrentMoves(), 0.0f);
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 1);
    EXPECT_GT(GreatestSwing(wrong->gameObject(), home), 4.0f);
    EXPECT_TRUE(tessaly::TutorialManager::Instance()->GetGridTut() == asked) << "the tutorial still waits for its tile";
}

TEST_F(RefusedTapTest, AShakenTileEndsOnItsCellWhenTappedAgainOrSlidMidShake) {
    StartEngine();
    BuildBoard(3, 3, {{1, 2}});  // gap at (1, 2)
    const auto board = Numbers();
    const int corner = board[0][0];
    engine::GameObject& tile = Tile(corner).gameObject();
    const engine::Vector2 home = tile.Rect().anchoredPosition;
    // Refused twice, the second while the first still swings: it comes back all the same.
    TapTile(corner);
    RunFrames(4);
    TapTile(corner);
    EXPECT_GT(GreatestSwing(tile, home), 4.0f);

    // Refused, then in line with the gap before the shake is over: the push starts from its cell.
    TapTile(corner);
    RunFrames(2);
    TapTile(board[2][0]);  // beside the gap: the gap moves to (0, 2), under the corner's column
    RunFrames(9);
    ASSERT_FALSE(Controller().TilesMoving());
    TapTile(corner);  // pushes the column down
    RunFrames(30);
    EXPECT_EQ(Controller().board.At(Vec2(0, 1)), corner);
    const engine::Vector2 cell = Controller().tilePosition.at(3);  // (0, 1)
    EXPECT_EQ(tile.Rect().LocalPosition(), cell) << "the tile stands exactly on its new cell";
}

TEST_F(RefusedTapTest, ATapWhileATileIsStillSlidingIsNoRefusal) {
    StartEngine();
    BuildBoard(3, 3, {{1, 2}});
    const auto board = Numbers();
    TapTile(board[1][1]);  // slides down into the gap
    TapTile(board[2][0]);  // beside the new gap, while the first is on its way
    EXPECT_EQ(Sounds(TypeAudio::Eff_Refuse), 0) << "a tap a moment early is not a mistake";
}

}  // namespace
