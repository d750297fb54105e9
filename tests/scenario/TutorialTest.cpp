// The tutorial: the first level of each mode is taught move by move, the hand
// shows each move, and only the step's tile answers.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "levels/LevelManager.h"
#include "levels/TutorialManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupTutorial.h"

using tessaly::GameState;
using tessaly::LevelManager;
using tessaly::State;
using tessaly::TutorialManager;
using tessaly::Vec2;
using test_support::GameFixture;

class TutorialTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }
    TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
    // The id serves as a position in the mode's list of levels. The 0.6 seconds outlast the
    // half-second pause after the shuffle; until then the state is not Play and tiles refuse taps.
    void Play(int mode, int id) {
        tessaly::UIGameplayManager::Instance()->StartGame(LevelManager::Instance()->LevelsOfMode(mode).at(id));
        RunSeconds(0.6f);
        ASSERT_EQ(GameState::Get(), State::Play);
    }
    // The tile standing in a cell.
    int NumberAt(Vec2 cell) { return Numbers()[cell.y][cell.x]; }
    // A tile that is not the step's and stands next to the gap, if any.
    int WrongNeighbour() {
        // Asks for the step's cell, so it is meant for a running tutorial.
        for (tessaly::TileController* tile : Controller().GetAllTilesCanSlide()) {
            if (!(tile->GridPos() == Tutorial().GetGridTut())) return tile->number;
        }
        // Zero is the number of the gap and never of a tile, so callers can test the result as a
        // condition.
        return 0;
    }
};

TEST_F(TutorialTest, FollowingTheHandSolvesTheFirstBoardOfEveryMode) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Controller().EndAttempt();
        Play(mode, 0);
        ASSERT_TRUE(TutorialManager::IsOnTutorial());
        const auto& steps = Tutorial().CurrentTutorial()->tutorialSteps;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            EXPECT_TRUE(Tutorial().handTut->Owner().ActiveSelf()) << "step " << step;
            // Taps elsewhere do nothing.
            if (const int wrong = WrongNeighbour()) {
                TapTile(wrong);
                EXPECT_EQ(Controller().attempt.currentMoves, static_cast<int>(step));
            }
            TapTile(NumberAt(Tutorial().GetGridTut()));
            EXPECT_EQ(Controller().attempt.currentMoves, static_cast<int>(step) + 1);
            EXPECT_FALSE(Tutorial().handTut->Owner().ActiveSelf()) << "the hand goes at once";
            const bool last = step + 1 == steps.size();
            RunSeconds(0.45f);
            EXPECT_FALSE(Log().Contains(engine::LogLevel::Info, "Finish Tutorial!!!"));
            RunSeconds(0.1f);
            if (last) {
                EXPECT_EQ(Log().Count(engine::LogLevel::Info, "Finish Tutorial!!!"), 1);
                EXPECT_FALSE(TutorialManager::IsOnTutorial());
            }
        }
        EXPECT_EQ(GameState::Get(), State::Menu) << "solved";
        EXPECT_EQ(Numbers(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}));
        Log().Clear();
        // The result shows; close it before the next mode's first board.
        RunSeconds(3.5f);
        tessaly::UIPopupController::Instance()->DoHidePopup(tessaly::UIPopupController::ShowPopup::Win, true);
        RunSeconds(1.1f);
    }
}

TEST_F(TutorialTest, TheHandGlidesFromTheTileToTheGapAndStartsAgainEveryLoop) {
    Play(1, 0);
    engine::RectTransform& hand = *Tutorial().handTut;
    const auto& cells = Controller().tilePosition;
    // Cells are numbered row by row: 6 is the first column of the bottom row, where tile 4 stands,
    // and 3 is the gap above it. Both ends carry the same offset, so the hand runs parallel to the
    // tile.
    const engine::Vector2 start = cells[6] + engine::Vector2{75.0f, -100.0f};
    const engine::Vector2 end = cells[3] + engine::Vector2{75.0f, -100.0f};
    RunSeconds(1.25f - 0.6f + 0.5f);  // somewhere inside the first or second loop
    const float y = hand.anchoredPosition.y;
    // The smaller and larger y are taken so that the check does not depend on which way the axis
    // points.
    EXPECT_GE(y, std::min(start.y, end.y) - 1e-3f);
    EXPECT_LE(y, std::max(start.y, end.y) + 1e-3f);
    // Sampled once per loop at the same phase, it stands in the same place.
    const engine::Vector2 phase = hand.anchoredPosition;
    RunSeconds(TutorialManager::kHandLoopSeconds);
    // A whole pixel is allowed, since a loop need not end exactly on a frame.
    EXPECT_NEAR(hand.anchoredPosition.x, phase.x, 1.0f);
    EXPECT_NEAR(hand.anchoredPosition.y, phase.y, 1.0f);
}

// The tutorial drawn frame by frame, so that the engine knows when nothing changed.
class DrawnTutorialTest : public TutorialTest {
protected:
    void SetUp() override { StartEngine({.display = true, .drawFrames = true}); }
};

// The hand's glide needs no 60 frames a second: it is drawn at its own rate and
// the loop may sleep between its steps. Left alone for a few glides it rests
// on its tile and nothing moves; the next input sets it gliding again.
TEST_F(DrawnTutorialTest, TheHandGlidesAtItsOwnRateAndRestsUntilThePlayerDoesSomething) {
    Play(1, 0);
    engine::RectTransform& hand = *Tutorial().handTut;
    const engine::Vector2 start = Controller().tilePosition[6] + engine::Vector2{75.0f, -100.0f};
    // Past the board's entrance, only the hand moves.
    RunSeconds(2.0f);
    ASSERT_FALSE(Tutorial().IsHandResting());
    int idleFrames = 0;
    const int loopFrames = static_cast<int>(TutorialManager::kHandLoopSeconds * 60.0f);
    for (int frame = 0; frame < loopFrames; ++frame) {
        RunFrames(1);
        idleFrames += Engine().IsIdle();
    }
    // At 30 steps a second on a 60 Hz clock, about every other frame waits.
    EXPECT_GT(idleFrames, loopFrames / 3);
    EXPECT_FALSE(Tutorial().IsHandResting());

    for (int frame = 0; frame < 600 && !Tutorial().IsHandResting(); ++frame) RunFrames(1);
    ASSERT_TRUE(Tutorial().IsHandResting());
    EXPECT_TRUE(hand.Owner().ActiveSelf());
    EXPECT_NEAR(hand.anchoredPosition.x, start.x, 1e-3f);
    EXPECT_NEAR(hand.anchoredPosition.y, start.y, 1e-3f);
    RunFrames(2);
    EXPECT_TRUE(Engine().IsIdle());
    EXPECT_GT(Engine().IdleSeconds(), 0.1);

    Engine().QueuePointer({engine::PointerInput::Kind::Move, {540.0f, 1800.0f}});
    RunFrames(1);
    EXPECT_FALSE(Tutorial().IsHandResting());
    RunSeconds(0.3f);
    EXPECT_GT(std::abs(hand.anchoredPosition.y - start.y) + std::abs(hand.anchoredPosition.x - start.x), 1.0f);
}

TEST_F(TutorialTest, ALevelWithoutAScriptEndsATutorialAndHidesTheHand) {
    Play(1, 0);
    ASSERT_TRUE(TutorialManager::IsOnTutorial());
    // Called in the middle of the running tutorial, with no tap: starting a level that has no
    // script must itself clear the old one.
    Tutorial().InitTutorial(1, 7);
    EXPECT_FALSE(TutorialManager::IsOnTutorial());
    EXPECT_FALSE(Tutorial().handTut->Owner().ActiveSelf());
}

TEST_F(TutorialTest, TheLaterOfTwoScriptsForALevelRuns) {
    // In each step the two numbers match the cells left and entered on a board three wide: (2, 1)
    // is cell 1 * 3 + 2 = 5, and 8 lies below it. The scripts differ in length, so the step count
    // tells which one was taken.
    Tutorial().tutorialDatas = {{1, 4, {{Vec2(0, 0), 0, 1}}}, {1, 4, {{Vec2(2, 1), 5, 8}, {Vec2(1, 2), 7, 8}}}};
    Tutorial().InitTutorial(1, 4);
    ASSERT_NE(Tutorial().CurrentTutorial(), nullptr);
    EXPECT_EQ(Tutorial().CurrentTutorial()->tutorialSteps.size(), 2u);
    EXPECT_EQ(Tutorial().GetGridTut(), Vec2(2, 1));
}

TEST_F(TutorialTest, TheHowToPlayPopupFadesInAndOutAsAWhole) {
    auto& popups = *tessaly::UIPopupController::Instance();
    popups.DoShowPopup(7);
    auto* popup = popups.GetPopup<tessaly::UIPopupTutorial>(tessaly::UIPopupController::ShowPopup::Tutorial);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popups.showPopup, tessaly::UIPopupController::ShowPopup::Tutorial);
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    // The popup is active at once but still fully transparent; the fade starts from zero.
    EXPECT_EQ(popup->popupCanvas->alpha, 0.0f);
    RunSeconds(0.65f);
    EXPECT_FLOAT_EQ(popup->popupCanvas->alpha, 1.0f);
    popup->CloseTutorialPopup();
    // The popup counts as closed from the call on, while its object stays until the fade has
    // ended.
    EXPECT_EQ(popups.showPopup, tessaly::UIPopupController::ShowPopup::None);
    RunSeconds(0.7f);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    // The panel behind has longer to go than the popup: 1.1 seconds after closing in all.
    RunSeconds(0.4f);
    EXPECT_FALSE(popups.panelPopup->ActiveSelf());
}
