// Leaving an attempt at odd moments, by touch: Back, Restart, Next, Menu and
// Replay pressed inside the shuffle pause, the win delay, the picture's
// completion and the picture hint. Whatever the moment, the attempt ends
// there: its win counts for its own level, and no clock, popup or record of
// it reaches the screens that follow.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/Extensions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "levels/TutorialManager.h"
#include "services/EventLog.h"
#include "services/RewardedVideos.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UILevelSelect.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupLevels.h"
#include "ui/UIPopupWin.h"

using tessaly::GameState;
using tessaly::LevelData;
using tessaly::LevelManager;
using tessaly::LevelSaveData;
using tessaly::PlayerData;
using tessaly::State;
using tessaly::UIGameplayManager;
using tessaly::UIPopupController;
using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::GameFixture;

namespace {

int CountEvents(const std::string& name) {
    // The comparison joined by && is a bool, so it adds 1 for a match and 0 otherwise. An event of
    // the same name sent to another sink is left out.
    int count = 0;
    for (const auto& event : tessaly::EventLog::All()) count += event.sink == "analytics" && event.name == name;
    return count;
}

// Counts over everything played so far, so a test that expects 0 also rules out a sound from an
// earlier moment of the same test.
int CountSounds(tessaly::TypeAudio type) {
    const auto& sounds = tessaly::SoundManager::Instance()->PlayedSounds();
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [type](const auto& s) { return s.type == type; }));
}

// Rewarded videos that are watched to the end at once.
class WatchedVideos : public tessaly::RewardedVideos {
public:
    bool IsVideoReady() const override { return true; }
    void ShowVideo(const std::string&, std::function<void()> onReward, std::function<void()>) override {
        if (onReward) onReward();
    }
};

// Path prefixes for TapOn. The button's object name is added to them, as in
// GameCanvas/GamePanel/OnHintButtonClick.
constexpr const char* kHud = "GameCanvas/GamePanel/";
constexpr const char* kWinCard = "PopupCanvas/UIPopupWin/Content/";

}  // namespace

class LeavingAnAttemptTest : public GameFixture {
protected:
    // A test registers a video object that lives on its own stack and is gone once the test body
    // ends. Clearing the registration here keeps a later test from calling through that old
    // pointer.
    void TearDown() override { tessaly::RewardedVideos::Register(nullptr); }

    // Picture levels need the headless display to cut their pictures.
    void Start(bool pictures = false) {
        Options options;
        options.display = pictures;
        StartEngine(options);
    }

    UIGameplayManager& Screens() { return *UIGameplayManager::Instance(); }
    UIPopupController& Popups() { return *UIPopupController::Instance(); }
    tessaly::UIPopupWin& WinPopup() { return *Popups().GetPopup<tessaly::UIPopupWin>(Popup::Win); }
    const LevelData& LevelOf(int mode, int id) { return LevelManager::Instance()->LevelsOfMode(mode).at(id); }
    const LevelSaveData& Record(int mode, int id) {
        // A null record is reported as a failure, but the helper still returns a reference, so the
        // calling test can go on to its other checks. The fallback is static because a reference
        // to a plain local would dangle.
        const LevelSaveData* record = PlayerData::Instance()->GetLevelSaveData(mode, id);
        EXPECT_NE(record, nullptr) << "mode " << mode << " id " << id;
        static const LevelSaveData none{};
        return record ? *record : none;
    }

    void Play(const LevelData& level) {
        Screens().StartGame(level);
        // Play begins half a second after the start, when the shuffle pause ends; 0.6 s passes
        // that with a small margin. About a tenth of a second is therefore already on the clock
        // when this returns.
        RunSeconds(0.6f);
        ASSERT_EQ(GameState::Get(), State::Play);
    }

    // A solved board, the attempt's clock kept, then 18 moves: the tile beside the gap
    // goes into it (at once, before the solved test can run), the tile above the new gap
    // goes down and back up eight times by touch, and the first tile's way back by touch
    // solves the board; returns once the solved test has run.
    void SolveByTouch() {
        auto& controller = Controller();
        const float played = controller.CurrentTime();
        controller.Reset();
        controller.SetCurrentTime(played);
        controller.CreatePuzzle();
        const int columns = controller.puzzleSize.x;
        const int rows = controller.puzzleSize.y;
        ASSERT_TRUE(controller.RequestSlide({columns - 2, rows - 1}, 8.0f));
        RunFrames(9);
        const int aboveTheGap = (rows - 2) * columns + columns - 1;
        for (int move = 0; move < 16; ++move) {
            TapTile(aboveTheGap);
            RunFrames(9);
        }
        ASSERT_EQ(controller.attempt.currentMoves, 17);
        TapTile(columns * rows - 1);
        RunFrames(9);  // the slide arrives in the eighth frame, the next frame's test finds the board solved
        ASSERT_EQ(GameState::Get(), State::Menu);
        ASSERT_EQ(controller.attempt.currentMoves, 18);
        solvedTime_ = controller.CurrentTime();
    }

    // Reads the list's own active flag, because showPopup stays None while the list is open and so
    // cannot tell whether it is there.
    bool ListOpen() { return Popups().GetPopup(Popup::Levels)->gameObject().ActiveSelf(); }

    // A level's button in the open level list, by touch.
    void TapListLevel(int id) {
        auto* levels = Popups().GetPopup<tessaly::UIPopupLevels>(Popup::Levels);
        ASSERT_NE(levels, nullptr);
        for (auto* item : levels->gameObject().GetComponentsInChildren<tessaly::UILevelSelectItemBase>()) {
            // Items without level data are passed over before their id is read, and so are items
            // hidden by themselves or by a parent, since a finger could not reach them.
            if (item->GetLevelData() && item->GetLevelData()->id == id && item->gameObject().ActiveInHierarchy()) {
                const engine::Vector2 centre = Engine().ScreenRectOf(item->levelButton->gameObject()).Center();
                Press(centre);
                Release(centre);
                RunFrames(1);
                return;
            }
        }
        // FAIL returns from this helper only; the calling test goes on, and its next checks show
        // what the missing tap led to.
        FAIL() << "level " << id << " is not in the list";
    }

    // Whether the clock of the attempt on screen moves over a second.
    bool ClockRuns() {
        // The check itself lets a second of game time pass, so whatever follows it sees the game
        // one second later.
        const float before = Controller().CurrentTime();
        RunSeconds(1.0f);
        return Controller().CurrentTime() > before;
    }

    // Leaves a timed level 10 frames into its shuffle pause by a HUD button that opens
    // the level list of `listMode`, then starts that list's first level by touch.
    void LeaveDuringTheShufflePause(const std::string& button, int listMode) {
        Start();
        // A copy, so the one-second limit stays out of the catalogue's own level. It must outlive
        // the attempt that is started with it.
        LevelData timed = LevelOf(1, 1);
        timed.time = 1;
        Screens().StartGame(timed);
        RunFrames(10);  // inside the half second before play
        ASSERT_EQ(GameState::Get(), State::Shuffle);
        TapOn(std::string(kHud) + button);
        // Two seconds outlast what is left of the half-second pause plus the one-second limit, at
        // most 1.5 s. An attempt that had kept running would have lost by now, and the checks
        // below would see its popup, event or sound.
        RunSeconds(2.0f);

        EXPECT_EQ(GameState::Get(), State::Menu);
        EXPECT_TRUE(ListOpen());
        EXPECT_EQ(Popups().showPopup, Popup::None) << "no lose popup over the list";
        EXPECT_EQ(CountEvents("mode1_game_scene_lose"), 0);
        EXPECT_EQ(CountSounds(tessaly::TypeAudio::BG_Lose), 0);

        TapListLevel(0);
        // Addresses are compared, so this holds only if the catalogue's own level of that mode was
        // started, not one with equal values or the same id in another mode.
        EXPECT_EQ(Controller().GetCurrentLevelData(), &LevelOf(listMode, 0));
        EXPECT_EQ(GameState::Get(), State::Shuffle);
        // The new attempt must get through its own shuffle pause. Had leaving the first one
        // blocked or used up the start of play, the state would not reach Play here.
        RunSeconds(0.6f);
        EXPECT_EQ(GameState::Get(), State::Play);
        EXPECT_TRUE(ClockRuns());
    }

    float solvedTime_ = 0.0f;
};

TEST_F(LeavingAnAttemptTest, BackDuringThePicturesCompletionKeepsTheWinForTheSolvedLevelOnly) {
    Start(true);
    Play(LevelOf(3, 2));
    // Gives the solved attempt a time well above zero, so its record cannot be mistaken for the 0
    // expected of the level played next.
    RunSeconds(1.5f);
    SolveByTouch();
    RunSeconds(1.0f);  // inside the three seconds of the picture's completion
    TapOn(std::string(kHud) + "OnInGameBackButtonClick");
    RunSeconds(0.7f);
    ASSERT_TRUE(ListOpen());
    TapListLevel(0);
    ASSERT_EQ(Controller().GetCurrentLevelData(), &LevelOf(3, 0));
    // With the 1.0 s and 0.7 s before, more than 5.7 s have passed since the solving. The three
    // seconds of the completion thus end while level 0 is being played, the moment when a late
    // result would hit the wrong level.
    RunSeconds(4.0f);

    EXPECT_FLOAT_EQ(Record(3, 2).recordTime, solvedTime_) << "the solved level keeps its win";
    EXPECT_EQ(Record(3, 2).recordMoves, 18);
    EXPECT_EQ(Record(3, 0).recordTime, 0.0f) << "the level played next has won nothing";
    EXPECT_EQ(Record(3, 0).recordMoves, 0);
    EXPECT_NE(Popups().showPopup, Popup::Win);
    // Exactly one: the win is neither lost by leaving nor sent again when the completion would
    // have ended.
    EXPECT_EQ(CountEvents("mode3_game_scene_win"), 1);
    EXPECT_EQ(GameState::Get(), State::Play);
    EXPECT_TRUE(ClockRuns());
}

TEST_F(LeavingAnAttemptTest, BackDuringTheWinDelayLeavesTheListAloneAndStillCountsTheWin) {
    Start();
    Play(LevelOf(1, 2));
    SolveByTouch();
    RunFrames(5);  // inside the quarter second before the result
    TapOn(std::string(kHud) + "OnInGameBackButtonClick");
    // Far longer than the quarter second of the win delay, so a result that was still pending
    // would have opened its popup over the list.
    RunSeconds(1.5f);

    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(Popups().showPopup, Popup::None);
    // The popup's state could read None while its card had already begun to slide in, so the
    // card's position is checked too.
    EXPECT_FLOAT_EQ(WinPopup().popupContent->anchoredPosition.y, tessaly::UIPopupBase::kHiddenY);
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_FLOAT_EQ(Record(1, 2).recordTime, solvedTime_);
    EXPECT_EQ(Record(1, 2).recordMoves, 18);
    EXPECT_EQ(CountEvents("mode1_game_scene_win"), 1);
    EXPECT_FALSE(Controller().maskBlock->ActiveSelf());
}

TEST_F(LeavingAnAttemptTest, RestartDuringTheWinDelayStartsACleanAttempt) {
    Start();
    Play(LevelOf(1, 2));
    // Two seconds of play keep the old attempt's time apart from the new clock, which reads about
    // one second when it is checked.
    RunSeconds(2.0f);
    SolveByTouch();
    RunFrames(5);
    TapOn(std::string(kHud) + "OnInGameRestartButtonClick");
    RunSeconds(1.5f);

    EXPECT_EQ(Popups().showPopup, Popup::None) << "no result over the new attempt";
    EXPECT_EQ(GameState::Get(), State::Play);
    // The 1.5 s since the restart less the half second of shuffle leave 1.0 s. The tolerance
    // covers the frames on which the steps land.
    EXPECT_NEAR(Controller().CurrentTime(), 1.0f, 0.05f) << "the new attempt's clock, from its own start";
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
    EXPECT_FLOAT_EQ(Record(1, 2).recordTime, solvedTime_);
    EXPECT_EQ(Record(1, 2).recordMoves, 18);
    // The HUD of the new attempt already shows the old win as best time, so the win has to be
    // stored before the new attempt fills in its texts.
    EXPECT_EQ(Screens().textBestTimeScore->Text(), tessaly::Extensions::ToTimeString(solvedTime_));
    RunSeconds(3.0f);
    EXPECT_NE(Popups().showPopup, Popup::Win);
    EXPECT_FLOAT_EQ(Record(1, 2).recordTime, solvedTime_) << "nothing of the old attempt arrives later";
}

TEST_F(LeavingAnAttemptTest, ASkipDuringTheWinDelayCountsTheWinForTheSolvedLevelNotTheNext) {
    Start();
    WatchedVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    Play(LevelOf(1, 2));
    RunSeconds(1.0f);
    SolveByTouch();
    RunFrames(5);
    TapOn(std::string(kHud) + "OnSkipLevelButtonClick");
    // The level has changed by the time the tap returns, because the registered videos give their
    // reward inside the call. The quarter second of the win delay then ends with level 3 on
    // screen.
    ASSERT_EQ(Controller().GetCurrentLevelData(), &LevelOf(1, 3));
    RunSeconds(1.5f);

    EXPECT_FLOAT_EQ(Record(1, 2).recordTime, solvedTime_);
    EXPECT_EQ(Record(1, 2).recordMoves, 18);
    // Level 3 has a record because it was started, but no time in it: the pending win must not be
    // booked on whichever level is current.
    EXPECT_EQ(Record(1, 3).recordTime, 0.0f);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    EXPECT_EQ(GameState::Get(), State::Play);
}

TEST_F(LeavingAnAttemptTest, BackDuringTheShufflePauseStopsTheAttemptAndTheListStartsTheNextOne) {
    // Back opens the list of the level's own mode, here 1.
    LeaveDuringTheShufflePause("OnInGameBackButtonClick", 1);
}

TEST_F(LeavingAnAttemptTest, TheModeButtonDuringTheShufflePauseStopsTheAttemptAndTheListStartsTheNextOne) {
    // This button opens another mode's list: the attempt left is in mode 1, the next one starts in
    // mode 2.
    LeaveDuringTheShufflePause("OpenSelectLevelInGame", 2);
}

TEST_F(LeavingAnAttemptTest, MenuPressedWhileTheWinPopupSlidesOutAfterNextLeavesNothingRunning) {
    Start();
    Play(LevelOf(1, 2));
    SolveByTouch();
    // Covers the quarter second before the result and the card's way in, so Next can be pressed.
    RunSeconds(1.0f);
    ASSERT_EQ(Popups().showPopup, Popup::Win);
    TapOn(std::string(kWinCard) + "OnNextButtonClick");
    RunSeconds(0.3f);  // the card is on its way out
    TapOn(std::string(kWinCard) + "OnMenuButtonClick");
    // Long enough for the level asked for by Next to start and pass its shuffle pause, had Menu
    // not called it off.
    RunSeconds(2.0f);

    EXPECT_TRUE(Screens().mainmenuPanel->ActiveSelf());
    EXPECT_FALSE(Screens().gamePanel->ActiveSelf());
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_FALSE(ClockRuns());
}

TEST_F(LeavingAnAttemptTest, RestartDuringThePicturesCompletionSavesTheSolvedAttempt) {
    Start(true);
    Play(LevelOf(3, 2));
    // The solved attempt lasts more than 3 s, while the new one has about 3.0 - 0.5 = 2.5 s on its
    // clock at the checks. A record taken from the wrong attempt would therefore show.
    RunSeconds(3.0f);
    SolveByTouch();
    RunSeconds(1.0f);
    TapOn(std::string(kHud) + "OnInGameRestartButtonClick");
    RunSeconds(3.0f);

    EXPECT_FLOAT_EQ(Record(3, 2).recordTime, solvedTime_) << "the solved attempt's result, not the new one's";
    EXPECT_EQ(Record(3, 2).recordMoves, 18);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    EXPECT_EQ(GameState::Get(), State::Play);
    EXPECT_EQ(Controller().imageBorderGroup->alpha, 0.0f)
        << "the old picture's frame does not fade in over the new board";
    EXPECT_FALSE(Controller().maskBlock->ActiveSelf());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(LeavingAnAttemptTest, APictureHintOfTheNewAttemptLastsItsOwnTwoSeconds) {
    Start(true);
    Play(LevelOf(3, 2));
    // The hint and the completion show the same picture object. The reference is kept across the
    // restart, which hides the object rather than replacing it.
    engine::GameObject& picture = Controller().completeImgRect->Owner();
    TapOn(std::string(kHud) + "OnHintButtonClick");
    ASSERT_TRUE(picture.ActiveSelf());
    RunSeconds(1.0f);
    TapOn(std::string(kHud) + "OnInGameRestartButtonClick");
    RunSeconds(0.6f);
    ASSERT_EQ(GameState::Get(), State::Play);
    ASSERT_FALSE(picture.ActiveSelf());

    TapOn(std::string(kHud) + "OnHintButtonClick");
    ASSERT_TRUE(picture.ActiveSelf());
    // About 1.0 + 0.6 + 1.5 = 3.1 s after the first hint but only 1.5 s after the second. If the
    // first hint's timer had survived the restart, it would have hidden the picture by now.
    RunSeconds(1.5f);  // the first hint's two seconds are long over
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_TRUE(Controller().maskBlock->ActiveSelf());
    // Brings the second hint to 2.4 s, past its two seconds and the fade.
    RunSeconds(0.9f);  // two seconds, then the fade
    EXPECT_FALSE(picture.ActiveSelf());
    EXPECT_FALSE(Controller().maskBlock->ActiveSelf());
}

TEST_F(LeavingAnAttemptTest, RestartDuringATutorialStepTeachesTheNewBoardFromItsFirstStep) {
    Start();
    Play(LevelOf(1, 0));
    tessaly::TutorialManager& tutorial = *tessaly::TutorialManager::Instance();
    ASSERT_TRUE(tessaly::TutorialManager::IsOnTutorial());
    const tessaly::Vec2 first = tutorial.GetGridTut();
    // The grid of numbers is indexed by row first, so y comes before x.
    TapTile(Numbers()[first.y][first.x]);
    ASSERT_EQ(Controller().attempt.currentMoves, 1);
    RunFrames(5);  // inside the half second before the hand shows the next step
    TapOn(std::string(kHud) + "OnInGameRestartButtonClick");
    RunSeconds(1.0f);
    ASSERT_EQ(GameState::Get(), State::Play);

    EXPECT_TRUE(tutorial.GetGridTut() == first) << "the new board is taught from its first step";
    TapTile(Numbers()[first.y][first.x]);
    // The restart set the count back to 0, so 1 means that the tutorial let this tile move. Had it
    // still waited for the second step, the tap would have been refused.
    EXPECT_EQ(Controller().attempt.currentMoves, 1) << "the first step's tile answers";
}

TEST_F(LeavingAnAttemptTest, AReviveArrivingAfterTheLevelWasLeftChangesNothing) {
    Start();
    LevelData timed = LevelOf(1, 1);
    timed.time = 1;
    Play(timed);
    // Play left about 0.1 s on the clock, so one more second passes the one-second limit. The lost
    // game waits in Pause, where a revive could be taken.
    RunSeconds(1.0f);
    ASSERT_EQ(GameState::Get(), State::Pause);
    Screens().ToMainMenu();
    Controller().ContinueGame();  // a reward that comes late
    RunSeconds(1.0f);
    EXPECT_EQ(GameState::Get(), State::Menu);
    // A revive would have given the level more time; the limit is still the one second set above.
    EXPECT_EQ(Controller().GetLevelTime(), 1.0f);
}
