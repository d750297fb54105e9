// Undo: the HUD button (and Backspace or Ctrl+Z) takes moves back one by one,
// to the start of the attempt, with the undo sound; an undo still counts as a
// move; nothing happens in the tutorial, while tiles slide, or after a restart.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "levels/LevelManager.h"
#include "levels/TutorialManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"

using tessaly::GameState;
using tessaly::State;
using tessaly::Vec2;
using test_support::GameFixture;

// Each test plays a fresh headless game through taps and keys, then compares board snapshots from
// Numbers() with the move counter, the undo history and the sounds asked for. The helpers run the
// frame that handles the input. Ten more frames usually follow, so that a slide is over before the
// board is read; the sliding test leaves them out on purpose.
class UndoTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    int UndoSounds() {
        const auto& sounds = tessaly::SoundManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [](const auto& s) { return s.type == tessaly::TypeAudio::Eff_Undo; }));
    }
};

TEST_F(UndoTest, TakesMovesBackOneByOneToTheStartAndEachUndoCounts) {
    StartLevel(1, 4);
    const auto start = Numbers();
    // seen[k] is the board after k moves, with the start at seen[0]. After undo number u the board
    // must equal seen[3 - u]: seen[2] after the first, seen[0] after the third.
    std::vector<std::vector<std::vector<int>>> seen{start};
    for (int i = 0; i < 3; ++i) {
        MoveOnce();
        seen.push_back(Numbers());
    }
    ASSERT_EQ(Controller().attempt.currentMoves, 3);
    for (int undo = 1; undo <= 3; ++undo) {
        TapOn("GameCanvas/GamePanel/OnUndoButtonClick");
        RunFrames(10);
        EXPECT_EQ(Numbers(), seen[3 - undo]) << "undo " << undo;
        EXPECT_EQ(Controller().attempt.currentMoves, 3 + undo) << "an undo still counts";
        EXPECT_EQ(UndoSounds(), undo);
    }
    EXPECT_EQ(Numbers(), start);
    // A fourth undo finds no move left. The counter staying at 6 (3 moves and 3 undos) and the
    // sounds at 3 show that a refused undo costs nothing and is silent.
    TapOn("GameCanvas/GamePanel/OnUndoButtonClick");
    RunFrames(10);
    EXPECT_EQ(Numbers(), start) << "nothing before the start";
    EXPECT_EQ(Controller().attempt.currentMoves, 6);
    EXPECT_EQ(UndoSounds(), 3);
}

TEST_F(UndoTest, BackspaceAndControlZUndoButAPlainZDoesNot) {
    StartLevel(1, 4);
    const auto start = Numbers();
    MoveOnce();
    const auto afterOne = Numbers();
    MoveOnce();
    PressKey("Z");
    RunFrames(10);
    // An undo would have raised the counter to 3, so 2 means the key did nothing.
    EXPECT_EQ(Controller().attempt.currentMoves, 2);
    // The flags are shift, then control, so this is Ctrl+Z.
    PressKey("Z", false, true);
    RunFrames(10);
    EXPECT_EQ(Numbers(), afterOne);
    PressKey("Backspace");
    RunFrames(10);
    EXPECT_EQ(Numbers(), start);
    EXPECT_EQ(Controller().attempt.currentMoves, 4);
}

TEST_F(UndoTest, NothingIsUndoneWhileTilesSlideOrAfterARestart) {
    StartLevel(1, 4);
    MoveOnce();
    const Vec2 cell = Controller().board.LegalMoves().front();
    TapTile(Controller().board.At(cell));  // this slide is still on its way
    const auto sliding = Numbers();
    // Called directly rather than tapped, because a tap runs a frame and the slide would move on
    // between the two snapshots.
    Controller().UndoMove();
    EXPECT_EQ(Numbers(), sliding);
    RunFrames(10);
    EXPECT_EQ(Controller().attempt.history.size(), 2u);

    tessaly::UIGameplayManager::Instance()->OnInGameRestartButtonClick();
    for (int frame = 0; frame < 600 && GameState::Get() != State::Play; ++frame) RunFrames(1);
    const auto fresh = Numbers();
    EXPECT_TRUE(Controller().attempt.history.empty());
    EXPECT_FALSE(Controller().UndoMove());
    EXPECT_EQ(Numbers(), fresh);
}

TEST_F(UndoTest, TheTutorialsMovesCannotBeTakenBack) {
    StartLevel(1, 0);  // the first board of a mode plays its tutorial
    ASSERT_TRUE(tessaly::TutorialManager::IsOnTutorial());
    const Vec2 step = tessaly::TutorialManager::Instance()->GetGridTut();
    TapTile(Numbers()[step.y][step.x]);
    RunFrames(10);
    // Makes sure there is a move to take back; otherwise the checks below would pass for want of
    // one.
    ASSERT_EQ(Controller().attempt.currentMoves, 1);
    const auto after = Numbers();
    TapOn("GameCanvas/GamePanel/OnUndoButtonClick");
    RunFrames(10);
    EXPECT_EQ(Numbers(), after);
    EXPECT_EQ(Controller().attempt.currentMoves, 1);
}
