// One attempt at a level, end to end: start events, the clock before the
// solved test, the win sequence on number and picture levels, records,
// revive, restart and skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "audio/SoundManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/EventLog.h"
#include "services/RemoteServicesController.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupWin.h"

using tessaly::EventLog;
using tessaly::GameState;
using tessaly::LevelData;
using tessaly::LevelManager;
using tessaly::PlayerData;
using tessaly::State;
using tessaly::Vec2;
using test_support::GameFixture;

namespace {
// Keeps the log's order, so a test can compare a whole run of events or look only at the last.
// Events for other sinks are left out, so a position here is not the same position in
// EventLog::All().
std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> names;
    for (const tessaly::SentEvent& event : EventLog::All()) {
        if (event.sink == "analytics") names.push_back(event.name);
    }
    return names;
}

// Searches the whole list of played sounds, so it tells that a sound was played at some point, not
// when or how often.
bool Played(tessaly::TypeAudio type) {
    const auto& sounds = tessaly::SoundManager::Instance()->PlayedSounds();
    return std::any_of(sounds.begin(), sounds.end(), [type](const auto& s) { return s.type == type; });
}
}  // namespace

class PlayFlowTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    // The id serves as the index in the mode's list and counts from zero, while event names count
    // from one: id 6 is logged as 007. An id past the end throws.
    const LevelData& LevelOf(int mode, int id) { return LevelManager::Instance()->LevelsOfMode(mode).at(id); }

    // Starts a level and waits until play begins.
    void Start(const LevelData& level) {
        tessaly::UIGameplayManager::Instance()->StartGame(level);
        RunSeconds(0.6f);
        // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
        ASSERT_EQ(GameState::Get(), State::Play);
    }

    // Puts the board one move from solved: the tile left of the gap moved into it.
    void AlmostSolve() {
        tessaly::GameController& controller = Controller();
        // Reset and CreatePuzzle replace the scrambled board with an ordered one, and Arrange then
        // makes the single move. On a 3 x 3 board the cell is column 1, row 2: tile 8 goes into
        // the corner and the gap takes its place.
        controller.Reset();
        controller.CreatePuzzle();
        Arrange({{controller.puzzleSize.x - 2, controller.puzzleSize.y - 1}});
        RunFrames(1);
    }

    // The last move: the tile right of the gap slides back.
    void SolveWithLastMove() {
        // The highest number on the board, 8 on a 3 x 3, is the tile AlmostSolve put in the
        // corner, so this works only straight after AlmostSolve.
        const int last = Controller().puzzleSize.x * Controller().puzzleSize.y - 1;
        TapTile(last);
    }
};

TEST_F(PlayFlowTest, AStartLogsItsEventsInOrderAndUnlocksTheLevel) {
    Start(LevelOf(1, 6));
    const std::vector<std::string> expected = {"mode1_game_scene_play_007", "mode1_game_scene_play",
                                               "mode1_game_scene_level"};
    EXPECT_EQ(AnalyticsEvents(), expected);
    EXPECT_EQ(tessaly::RemoteServicesController::countPlay(), 1);
    ASSERT_NE(PlayerData::Instance()->GetLevelSaveData(1, 6), nullptr);
    // These positions count every sink's events: the analytics list has just three entries, so
    // index 4 exists only in the full log.
    const auto& level = EventLog::All().at(4);
    EXPECT_EQ(std::get<std::string>(level.params.at(0).value), "level_007");
    EXPECT_EQ(std::get<std::int64_t>(EventLog::All().at(2).params.at(0).value), 7);
}

TEST_F(PlayFlowTest, PerLevelStartEventsStopOnceEnoughLevelsWerePlayed) {
    // The limit has to be set before the start, because the start is what logs the events.
    tessaly::RemoteServicesController::set_game_play_level_logevent_name_value(1);
    Start(LevelOf(1, 0));  // the level's own record makes the count 1: not below 1
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"mode1_game_scene_play", "mode1_game_scene_level"}));
}

TEST_F(PlayFlowTest, ANumberLevelWonOpensItsResultAQuarterSecondLater) {
    Start(LevelOf(1, 2));
    AlmostSolve();
    SolveWithLastMove();
    RunFrames(9);  // the slide arrives in the eighth frame; the next frame's test finds the board solved
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Played(tessaly::TypeAudio::BG_Win));
    EXPECT_TRUE(Controller().maskBlock->ActiveSelf());
    EXPECT_TRUE(Controller().winConfettis[0]->gameObject().ActiveSelf());
    // The win is already detected here, but the save is written only when the result opens, so a
    // zero time still means not won.
    EXPECT_EQ(PlayerData::Instance()->GetLevelSaveData(1, 2)->recordTime, 0.0f) << "not recorded yet";
    RunSeconds(0.25f);
    EXPECT_GT(PlayerData::Instance()->GetLevelSaveData(1, 2)->recordTime, 0.0f);
    EXPECT_FALSE(Controller().maskBlock->ActiveSelf());
    EXPECT_EQ(AnalyticsEvents().back(), "mode1_game_scene_win");
    EXPECT_EQ(tessaly::RemoteServicesController::countPlayWin(), 1);
}

// The record shown beside a result is the one that stood before that win. The first win therefore
// shows zeros, and the second shows the first win's time and its single move.
TEST_F(PlayFlowTest, RecordsShowNothingOnAFirstWinAndTheFirstWinsResultsOnTheNext) {
    Start(LevelOf(1, 2));
    AlmostSolve();
    SolveWithLastMove();
    RunSeconds(0.5f);
    EXPECT_EQ(Controller().RecordTime(), 0.0f);
    EXPECT_EQ(Controller().RecordMoves(), 0.0f);
    const float firstTime = Controller().CurrentTime();
    EXPECT_GT(firstTime, 0.0f);
    // Only the tapped move counts; the one Arrange made while setting up the board does not.
    EXPECT_EQ(Controller().attempt.currentMoves, 1);

    // Replay from the win popup: it slides away, then the level starts again.
    auto* win = tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupWin>(
        tessaly::UIPopupController::ShowPopup::Win);
    ASSERT_NE(win, nullptr);
    win->OnReplayButtonClick();
    RunSeconds(1.0f + 0.6f);
    ASSERT_EQ(GameState::Get(), State::Play);
    AlmostSolve();
    SolveWithLastMove();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Controller().RecordTime(), firstTime);
    EXPECT_EQ(Controller().RecordMoves(), 1.0f);
}

TEST_F(PlayFlowTest, OnATimedLevelTheClockRunsBeforeTheSolvedTest) {
    // A copy, so the shortened limit stays out of the level list.
    LevelData timed = LevelOf(1, 1);
    timed.time = 2;
    Start(timed);
    AlmostSolve();
    // Half a frame short of ten frames left: the clock runs out in the frame
    // whose solved test would first see the board solved.
    Controller().SetTimeCounter(timed.time - 9.5f * kFrame);
    // The tap follows the clock change, so the slide and the remaining time run down together.
    SolveWithLastMove();
    RunFrames(9);
    EXPECT_EQ(GameState::Get(), State::Pause) << "the time ran out first";
    EXPECT_TRUE(Played(tessaly::TypeAudio::BG_Lose));
    EXPECT_EQ(AnalyticsEvents().back(), "mode1_game_scene_lose");
    EXPECT_EQ(tessaly::RemoteServicesController::countPlayLose(), 1);
    // Much longer than the quarter second a won number level waits, so a win recorded late would
    // show up here.
    RunSeconds(1.0f);
    EXPECT_EQ(GameState::Get(), State::Pause);
    EXPECT_EQ(PlayerData::Instance()->GetLevelSaveData(1, 1)->recordTime, 0.0f) << "a lost level is not won";
}

TEST_F(PlayFlowTest, AReviveGivesThirtySecondsOnTheSameBoardAndTheClockKeepsCounting) {
    LevelData timed = LevelOf(1, 1);
    timed.time = 1;
    Start(timed);
    RunSeconds(1.0f);
    ASSERT_EQ(GameState::Get(), State::Pause);
    const auto board = Numbers();
    // Taken before the revive, since the total play time must carry on from this value while the
    // countdown starts afresh.
    const float played = Controller().CurrentTime();
    Controller().ContinueGame();
    // The revive replaces the level's limit of 1 second with 30 and sets the counter back to zero;
    // it does not add to the old limit.
    EXPECT_EQ(Controller().GetLevelTime(), 30.0f);
    EXPECT_EQ(Controller().TimeCounter(), 0.0f);
    // Play resumes in the 31st frame after the revive, so 30 frames must still find the game
    // paused.
    RunFrames(30);
    EXPECT_EQ(GameState::Get(), State::Pause);
    RunFrames(1);
    EXPECT_EQ(GameState::Get(), State::Play);
    RunSeconds(1.0f);
    EXPECT_EQ(Numbers(), board);
    EXPECT_NEAR(Controller().CurrentTime(), played + 1.0f, 0.05f);
    // One second played of the new 30 leaves 29.
    EXPECT_NEAR(30.0f - Controller().TimeCounter(), 29.0f, 0.05f);
}

TEST_F(PlayFlowTest, ARestartBuildsTheLevelAnewAndLogsItsStartAgain) {
    Start(LevelOf(1, 2));
    // A move has to be made first, or the zero move count after the restart would prove nothing.
    TapTile(Controller().GetAllTilesCanSlide().front()->number);
    RunSeconds(0.3f);
    Controller().RestartGame();
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    EXPECT_EQ(Controller().CurrentTime(), 0.0f);
    EXPECT_EQ(tessaly::RemoteServicesController::countPlay(), 2);
    RunSeconds(0.6f);
    EXPECT_EQ(GameState::Get(), State::Play);
}

TEST_F(PlayFlowTest, SkippingPassesTheLevelAndStartsTheNextOrTheLastAgain) {
    Start(LevelOf(1, 0));
    Controller().SkipCurrentLevel();
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 1);
    // A skipped level gets a save entry, but its record time stays zero: passed, not won.
    EXPECT_NE(PlayerData::Instance()->GetLevelSaveData(1, 0), nullptr);
    EXPECT_EQ(PlayerData::Instance()->GetLevelSaveData(1, 0)->recordTime, 0.0f);

    const LevelData& last = LevelManager::Instance()->LevelsOfMode(3).back();
    RunSeconds(0.6f);
    // The skip has started level 1, and a start is ignored while an attempt runs, so that attempt
    // must end before the last level can begin.
    Controller().EndAttempt();
    Start(last);
    Controller().SkipCurrentLevel();
    // Compares addresses, so the level must be the very entry in the list and not an equal copy.
    EXPECT_EQ(Controller().GetCurrentLevelData(), &last);
}

TEST_F(PlayFlowTest, AStartWhileAnAttemptRunsChangesNothing) {
    const LevelData& timed = LevelOf(1, 3);
    ASSERT_GT(timed.time, 0);
    // Each phase of an attempt that runs, reached as a player reaches it.
    auto scrambled = [&] {
        // Ends whatever attempt is left, then starts without running a frame, which leaves the
        // game in its shuffle state.
        Controller().EndAttempt();
        Controller().StartGame(timed);
    };
    auto playing = [&] { RunSeconds(0.6f); };
    auto outOfTime = [&] {
        Controller().SetTimeCounter(static_cast<float>(timed.time));
        RunFrames(1);
    };
    const struct {
        std::function<void()> reach;
        State state;
    } cases[] = {{scrambled, State::Shuffle}, {playing, State::Play}, {outOfTime, State::Pause}};
    // The cases share one attempt and depend on their order: the scrambled board goes on into
    // play, and play then runs out of time.
    for (const auto& c : cases) {
        c.reach();
        ASSERT_EQ(GameState::Get(), c.state);
        const auto board = Numbers();
        Controller().StartGame(LevelOf(1, 10));
        EXPECT_EQ(Controller().GetCurrentLevelData()->id, 3);
        EXPECT_EQ(Numbers(), board);
        EXPECT_EQ(GameState::Get(), c.state);
    }
}

TEST_F(PlayFlowTest, ALevelSmallerThanTwoByTwoIsRefused) {
    LevelData tiny;
    tiny.mode = 1;
    tiny.col = 1;
    tiny.row = 5;
    // Five rows do not make up for a single column; each side needs at least two.
    Controller().StartGame(tiny);
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "cannot be played"));
}

// Starts the engine with its first option on, which PlayFlowTest leaves at its default.
class PictureLevelTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(Options{true}); }
};

TEST_F(PictureLevelTest, APictureLevelCompletesItsPictureAndOpensItsResultAfterThreeSeconds) {
    const LevelData& level = LevelManager::Instance()->LevelsOfMode(2).at(1);  // 3 x 3, no tutorial
    tessaly::UIGameplayManager::Instance()->StartGame(level);
    RunSeconds(0.6f);
    ASSERT_TRUE(Controller().useImage);
    // One piece for each cell, the gap's included, because the win shows the ninth to complete the
    // picture.
    ASSERT_EQ(Controller().slicedPuzzleImage.size(), 9u);
    Controller().Reset();
    Controller().CreatePuzzle();
    Arrange({{1, 2}});
    RunFrames(1);
    TapTile(9 - 1);
    RunFrames(9);
    ASSERT_EQ(GameState::Get(), State::Menu);
    auto& last = Tile(9);
    EXPECT_TRUE(last.gameObject().ActiveSelf()) << "the missing piece appears";
    EXPECT_TRUE(last.imageResult->gameObject().ActiveSelf());
    // The win was found in the ninth frame, so 2.9 seconds is still short of the three-second
    // wait, and the 0.15 below takes it past.
    RunSeconds(2.9f);
    EXPECT_EQ(PlayerData::Instance()->GetLevelSaveData(2, 1)->recordTime, 0.0f);
    EXPECT_FLOAT_EQ(Controller().imageBorderGroup->alpha, 1.0f);
    RunSeconds(0.15f);
    EXPECT_GT(PlayerData::Instance()->GetLevelSaveData(2, 1)->recordTime, 0.0f);
}

TEST_F(PictureLevelTest, APictureThatCannotBeLoadedIsPlayedWithNumbers) {
    LevelData broken;
    broken.mode = 2;
    broken.col = 3;
    broken.row = 3;
    broken.image = "no-such-picture";
    Controller().StartGame(broken);
    EXPECT_FALSE(Controller().useImage);
    // Exactly one error, so a failed load is not reported again for each tile.
    EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no-such-picture"), 1);
    EXPECT_EQ(Tile(1).tileType, tessaly::TileType::Classic);
    EXPECT_TRUE(Tile(1).normalPuzzle->ActiveSelf());
}

TEST_F(PictureLevelTest, PiecesAreCutFromTheMiddleOfTheLongerSide) {
    struct Case {
        int columns, rows;
        engine::Rect first;
    };
    const Case cases[] = {
        {3, 4, {128, 0, 256, 256}},  // taller than wide: the middle columns
        {4, 3, {0, 128, 256, 256}},  // wider than tall: the middle band
        {3, 3, {0, 0, 341, 341}},
    };
    for (const Case& c : cases) {
        // SliceImage takes the grid from puzzleSize, so no level has to be started.
        Controller().puzzleSize = Vec2(c.columns, c.rows);
        ASSERT_TRUE(Controller().SliceImage("1a"));
        // The same controller cuts three times, so the count also shows that old pieces are
        // dropped: 12, 12, then 9, not a growing sum.
        ASSERT_EQ(Controller().slicedPuzzleImage.size(), static_cast<std::size_t>(c.columns * c.rows));
        EXPECT_EQ(Controller().slicedPuzzleImage.front()->source, c.first) << c.columns << "x" << c.rows;
        // Pieces run row by row, so the last is the bottom right one. On the 3 x 4 grid it starts
        // at x = 128 + 2 * 256 = 640 and y = 3 * 256 = 768, and ends at 896 and 1024, leaving 128
        // pixels free on both sides.
        const engine::Rect last = Controller().slicedPuzzleImage.back()->source;
        EXPECT_EQ(last.x, c.first.x + (c.columns - 1) * c.first.width);
        EXPECT_EQ(last.y, c.first.y + (c.rows - 1) * c.first.height);
    }
}
