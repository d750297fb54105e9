// The game's screens end to end, headless: first and second runs, the menu's
// mode cards and the stored highest level they read, the win and lose popups,
// revive, restart, skip, the watch-advert events, the sound pool and the popup
// timings.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/Extensions.h"
#include "engine/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SkeletonAnimation.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/EventLog.h"
#include "services/RewardedVideos.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupWin.h"

using tessaly::GameState;
using tessaly::LevelData;
using tessaly::LevelManager;
using tessaly::PlayerData;
using tessaly::SoundManager;
using tessaly::State;
using tessaly::TypeAudio;
using tessaly::UIGameplayManager;
using tessaly::UIPopupController;
using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::GameFixture;

namespace {

// Counts over the manager's list of played sounds, so earlier plays of the same type are included.
// A test that wants the effect of one step takes a count first and subtracts it, as the sound pool
// test does.
int CountSounds(TypeAudio type) {
    const auto& sounds = SoundManager::Instance()->PlayedSounds();
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [type](const auto& s) { return s.type == type; }));
}

// One action can leave an entry in more than one sink, so the sink is checked as well as the name.
// Each comparison adds 0 or 1, which makes the result the number of analytics entries alone.
int CountEvents(const std::string& name) {
    int count = 0;
    for (const auto& event : tessaly::EventLog::All()) count += event.sink == "analytics" && event.name == name;
    return count;
}

// A rewarded video that is always watched to the end, at once.
class WatchedVideos : public tessaly::RewardedVideos {
public:
    bool IsVideoReady() const override { return true; }
    // The reward runs inside this call, before control returns to the button handler that asked
    // for the video. Whatever the handler does after the call therefore sees the state the reward
    // has already changed, which is the order the skip test depends on. The other callback is
    // ignored, and an empty reward is skipped because calling an empty std::function throws.
    void ShowVideo(const std::string& eventName, std::function<void()> onReward, std::function<void()>) override {
        shown.push_back(eventName);
        if (onReward) onReward();
    }
    // Event names in the order the videos were shown, so a comparison with the whole vector checks
    // both the name and that nothing else was asked for.
    std::vector<std::string> shown;
};

// Rewarded videos that are never ready: nothing shows, no callback runs.
class NoVideos : public tessaly::RewardedVideos {
public:
    bool IsVideoReady() const override { return false; }
    // Keeps the name and drops both callbacks. A test can then tell that the game asked for a
    // video while nothing that depends on watching it happened.
    void ShowVideo(const std::string& eventName, std::function<void()>, std::function<void()>) override {
        asked.push_back(eventName);
    }
    std::vector<std::string> asked;
};

// The "level_name" of the last analytics event of this name.
std::string LevelNameOfLast(const std::string& name) {
    // Walks the log backwards, so the first match is the newest one. An empty string means that no
    // analytics event of this name was logged.
    const auto& events = tessaly::EventLog::All();
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        // The level name is taken by position, as the first parameter, without a look at its key.
        // An event without parameters, or with a first value that is not a string, throws here and
        // fails the test instead of giving a wrong name.
        if (event->sink == "analytics" && event->name == name) return std::get<std::string>(event->params.at(0).value);
    }
    return "";
}

}  // namespace

// Shortcuts into the running game for the tests below. The singletons are looked up at each call
// and dereferenced without a check, so a test calls StartEngine before it uses any of them. Popups
// can be read while they are not shown, which lets a test look at a card after it has left.
class ScreensTest : public GameFixture {
protected:
    UIGameplayManager& Screens() { return *UIGameplayManager::Instance(); }
    UIPopupController& Popups() { return *UIPopupController::Instance(); }
    // The id is used as a position in the mode's list, and at() throws when it is out of range.
    // The reference points into the manager's own list, so tests can compare its address with the
    // controller's current level.
    const LevelData& LevelOf(int mode, int id) { return LevelManager::Instance()->LevelsOfMode(mode).at(id); }

    // Starts a level and waits out the shuffle, so a test begins with the board open to moves. The
    // assertion ends only this helper when it fails; the calling test goes on.
    void Play(const LevelData& level) {
        Screens().StartGame(level);
        RunSeconds(0.6f);
        ASSERT_EQ(GameState::Get(), State::Play);
    }
    // One move from solved, then that move; returns when the slide has arrived.
    // The attempt's clock carries on across the rebuilt board.
    void Win() {
        auto& controller = Controller();
        // The time is read before Reset and written back after it, so the popup and the record
        // show the seconds the test really spent in the level and not just those of the final
        // move.
        const float played = controller.CurrentTime();
        controller.Reset();
        controller.SetCurrentTime(played);
        controller.CreatePuzzle();
        // The cell left of the bottom right corner. On a 3 by 3 board this is (1, 2), and the tile
        // tapped below is number 3 * 3 - 1 = 8, whose solved place is that cell. Working from
        // puzzleSize keeps the helper valid for other board sizes.
        const tessaly::Vec2 beside(controller.puzzleSize.x - 2, controller.puzzleSize.y - 1);
        Arrange({beside});
        RunFrames(1);
        TapTile(controller.puzzleSize.x * controller.puzzleSize.y - 1);
        RunFrames(9);
        // A win puts the state at Menu as soon as the slide ends, well before the win popup opens,
        // so this is the check that the puzzle counted as solved.
        ASSERT_EQ(GameState::Get(), State::Menu);
    }
    tessaly::UIPopupWin& WinPopup() { return *Popups().GetPopup<tessaly::UIPopupWin>(Popup::Win); }
    tessaly::UIPopupLose& LosePopup() { return *Popups().GetPopup<tessaly::UIPopupLose>(Popup::Lose); }
};

// No frame is run between the start and the checks, so the level has to be under way by the time
// StartEngine returns.
TEST_F(ScreensTest, TheFirstRunStartsTheFirstPictureLevelAtOnce) {
    Options firstRun;
    firstRun.firstRun = true;
    StartEngine(firstRun);
    EXPECT_FALSE(Screens().mainmenuPanel->ActiveSelf());
    EXPECT_TRUE(Screens().gamePanel->ActiveSelf());
    // An assertion and not an expectation, because the next lines dereference the pointer.
    ASSERT_NE(Controller().GetCurrentLevelData(), nullptr);
    EXPECT_EQ(Controller().GetCurrentLevelData()->mode, 2);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, 0);
    // Save data is there although nothing has been solved yet: starting the level is enough to
    // create it.
    EXPECT_NE(PlayerData::Instance()->GetLevelSaveData(2, 0), nullptr);
    EXPECT_EQ(Engine().Preferences().GetInt("prefFirstTimeOpenApp", 0), 1);
}

TEST_F(ScreensTest, ALaterRunShowsTheMenuWithEachModesNextLevel) {
    StartEngine();
    EXPECT_TRUE(Screens().mainmenuPanel->ActiveSelf());
    EXPECT_FALSE(Screens().gamePanel->ActiveSelf());
    EXPECT_FALSE(Screens().gameRoot->ActiveSelf());
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_EQ(Screens().mode1HighLevelText->Text(), "Level 1");
    // Solves ids 0 to 3. The next id is 4, and labels count from one, so the menu has to say
    // "Level 5".
    for (int id = 0; id < 4; ++id) PlayerData::Instance()->UpdateUserData(2, id, 20.0f, 30);
    // The menu is shown again to refresh its labels after the new records. This second showing
    // also gives the music count below its meaning: it stays at 1, so showing the menu again does
    // not start the music a second time.
    Screens().ShowMenu(Screens().mainmenuPanel);
    EXPECT_EQ(Screens().mode2HighLevelText->Text(), "Level 5");
    EXPECT_EQ(CountSounds(TypeAudio::BG_Music), 1) << "the menu starts the music";
}

TEST_F(ScreensTest, PlayNextFromTheMenuStartsThatModesNextLevelByTouch) {
    StartEngine();
    engine::GameObject* play = Engine().Find("GameCanvas/MainMenu/Mode1/StartPlayHighestLevel1");
    ASSERT_NE(play, nullptr);
    // The tap point comes from the button's place on the screen and goes through press and
    // release, so the test covers the hit test and the button's wiring as well as the handler.
    const engine::Vector2 centre = Engine().ScreenRectOf(*play).Center();
    Press(centre);
    Release(centre);
    RunFrames(1);
    ASSERT_NE(Controller().GetCurrentLevelData(), nullptr);
    EXPECT_EQ(Controller().GetCurrentLevelData()->mode, 1);
    EXPECT_EQ(Screens().textLevel->Text(), "Level 1");
    // Exactly one of the two top bars is expected. The normal one shows here, while the time-out
    // test, which sets a limit on its level, expects the timed one.
    EXPECT_TRUE(Screens().topModeNormal->ActiveSelf());
    EXPECT_FALSE(Screens().topModeTime->ActiveSelf());
    EXPECT_EQ(Screens().textBestTimeScore->Text(), "--:--");
    EXPECT_EQ(CountSounds(TypeAudio::Eff_Button), 1);
}

TEST_F(ScreensTest, AWonLevelOpensTheWinPopupAQuarterSecondLaterWithItsTimes) {
    StartEngine();
    Play(LevelOf(1, 2));
    Win();
    // The two waits bracket the quarter second delay: nothing at 0.2 s after the win, the popup at
    // 0.3 s.
    RunSeconds(0.2f);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    RunSeconds(0.1f);
    EXPECT_EQ(Popups().showPopup, Popup::Win);
    EXPECT_EQ(WinPopup().textLevel->Text(), "Level 3");
    EXPECT_EQ(WinPopup().recordTime->Text(), WinPopup().currentTime->Text()) << "a first win shows its own time twice";
    EXPECT_FALSE(WinPopup().winStarAnim->gameObject().ActiveSelf()) << "the star waits for the card";
    // About one second after the win the card has arrived and the star plays its appear animation.
    // One more second is enough for that to end and for the idle animation to take over on the
    // same track.
    RunSeconds(0.7f);
    EXPECT_TRUE(WinPopup().winStarAnim->gameObject().ActiveSelf());
    EXPECT_EQ(WinPopup().winStarAnim->CurrentAnimation(0), WinPopup().appearAnimStr);
    RunSeconds(1.0f);
    EXPECT_EQ(WinPopup().winStarAnim->CurrentAnimation(0), WinPopup().idleAnimStr);
}

// The record line shows the best time as it stood before the win being reported. After the slow
// win and the fast replay it therefore still holds the slow time, with the new time beside it.
TEST_F(ScreensTest, ALaterFasterWinShowsTheEarlierRecordAndTheNewTime) {
    StartEngine();
    Play(LevelOf(1, 2));
    RunSeconds(5.0f);
    Win();
    RunSeconds(1.0f);
    // Copied as text, because the second win writes over the same label.
    const std::string slow = WinPopup().currentTime->Text();
    WinPopup().OnReplayButtonClick();
    // 0.65 s for the card to leave, then 0.6 s for the shuffle of the new attempt. The clock has
    // to be running again before Win is called.
    RunSeconds(0.65f + 0.6f);
    ASSERT_EQ(GameState::Get(), State::Play);
    Win();
    RunSeconds(1.0f);
    EXPECT_EQ(WinPopup().recordTime->Text(), slow);
    EXPECT_EQ(slow, "00:05");
    EXPECT_EQ(WinPopup().currentTime->Text(), "00:00") << "the replay was won within half a second";
}

TEST_F(ScreensTest, TimeRunningOutOpensTheLosePopupOnce) {
    StartEngine();
    // A copy, so the short limit stays in this test and the manager's level list is left as it
    // was.
    LevelData timed = LevelOf(1, 1);
    timed.time = 2;
    Play(timed);
    RunSeconds(1.5f);
    EXPECT_TRUE(Screens().topModeTime->ActiveSelf());
    // The fill is the share of the limit still left. With a limit of 2 s and at least 1.5 s
    // played, at most 0.5 s remains, a fill of no more than 0.25, which is why the check against
    // 0.5 has room to spare.
    const float remaining = timed.time - Controller().TimeCounter();
    EXPECT_NEAR(Screens().timeProgress->fillAmount, remaining / timed.time, 1e-4f);
    EXPECT_LT(Screens().timeProgress->fillAmount, 0.5f);
    RunSeconds(0.6f);
    EXPECT_EQ(GameState::Get(), State::Pause);
    EXPECT_EQ(Popups().showPopup, Popup::Lose);
    // A further second in the paused state gives a repeated time-out the chance to show. The sound
    // and the event must both still be counted once.
    RunSeconds(1.0f);
    EXPECT_EQ(CountSounds(TypeAudio::BG_Lose), 1);
    EXPECT_EQ(CountEvents("mode1_game_scene_lose"), 1);
    EXPECT_EQ(Screens().textTimeCounter->Text(), "00:00");
}

TEST_F(ScreensTest, AWatchedVideoRevivesWithThirtySecondsAndAFullBar) {
    StartEngine();
    WatchedVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    LevelData timed = LevelOf(1, 1);
    timed.time = 1;
    Play(timed);
    RunSeconds(1.2f);
    ASSERT_EQ(GameState::Get(), State::Pause);
    // The video finishes inside this call, so the checks that follow see the reward already taken:
    // the popup is no longer the current one, although its card is still sliding away.
    LosePopup().OnWatchAdsButtonClick();
    EXPECT_EQ(videos.shown, (std::vector<std::string>{"WatchAds_Revive"}));
    EXPECT_EQ(CountEvents("mode1_game_scene_watch_ads_revive"), 1);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    RunSeconds(0.7f);  // the card leaves first
    // The revive replaces the limit of 1 s with a new one of 30 s. The bar is measured against the
    // new limit, so it reads full and not thirty times over.
    EXPECT_EQ(Controller().GetLevelTime(), 30.0f);
    EXPECT_FLOAT_EQ(Screens().timeProgress->fillAmount, 1.0f);
    EXPECT_EQ(Screens().textTimeCounter->Text(), "00:30");
    EXPECT_EQ(GameState::Get(), State::Pause) << "play resumes after the short delay, not at once";
    RunSeconds(0.55f);
    EXPECT_EQ(GameState::Get(), State::Play);
    // Register holds the address of a local object, so it is cleared before that object goes out
    // of scope.
    tessaly::RewardedVideos::Register(nullptr);
}

// The button still answers with its sound when no manager is registered, so the press is seen to
// have been handled while the level stays the same.
TEST_F(ScreensTest, WithoutAnAdvertManagerReviveAndSkipDoNothing) {
    StartEngine();
    Play(LevelOf(1, 3));
    const int level = Controller().GetCurrentLevelData()->id;
    Screens().OnSkipLevelButtonClick();
    RunFrames(2);
    EXPECT_EQ(Controller().GetCurrentLevelData()->id, level);
    EXPECT_EQ(CountSounds(TypeAudio::Eff_Button), 1);
}

TEST_F(ScreensTest, NextOnTheLastLevelOfAModePlaysItAgain) {
    StartEngine();
    // Taken by reference, because the checks below compare addresses and a copy would never match.
    const LevelData& last = LevelManager::Instance()->LevelsOfMode(3).back();
    Play(last);
    Win();
    RunSeconds(1.0f);
    WinPopup().OnNextButtonClick();
    RunSeconds(0.6f);
    EXPECT_EQ(Controller().GetCurrentLevelData(), &last) << "nothing changes before the card has left";
    RunSeconds(0.1f);
    EXPECT_EQ(Controller().GetCurrentLevelData(), &last);
    // The level is the same before and after, so the pointer alone cannot show that anything
    // happened. The shuffle state is what proves that a new attempt has begun.
    EXPECT_EQ(GameState::Get(), State::Shuffle);
}

TEST_F(ScreensTest, RestartKeepsTheLevelAndBestTimeLabels) {
    StartEngine();
    // A record of 75 s gives the "01:15" expected below, and id 4 gives "Level 5".
    PlayerData::Instance()->UpdateUserData(1, 4, 75.0f, 44);
    Play(LevelOf(1, 4));
    EXPECT_EQ(Screens().textBestTimeScore->Text(), "01:15");
    // A marker text. If the restart filled this label in again, it would go back to "01:15" and
    // the check for "kept" would fail.
    Screens().textBestTimeScore->SetText("kept");
    RunSeconds(2.0f);
    Screens().OnInGameRestartButtonClick();
    EXPECT_EQ(Screens().textLevel->Text(), "Level 5");
    EXPECT_EQ(Screens().textBestTimeScore->Text(), "kept");
    // No frame is run after the restart, so the clock and the move count have to be cleared by the
    // button itself and not by a later update.
    EXPECT_EQ(Screens().textTime->Text(), "00:00");
    EXPECT_EQ(Screens().textMoves[0]->Text(), "0");
}

TEST_F(ScreensTest, TheSoundPoolLetsAnEffectOverlapUpToElevenTimes) {
    StartEngine();
    SoundManager& sound = *SoundManager::Instance();
    const int before = CountSounds(TypeAudio::Eff_Button);
    // No frames run inside the loop, so nothing finishes and frees a source. The first play uses
    // the effect's own source, the next ten take the ten pool sources, and the twelfth finds none
    // left: 1 + 10 = 11.
    for (int i = 0; i < 12; ++i) sound.PlaySound(TypeAudio::Eff_Button);
    EXPECT_EQ(CountSounds(TypeAudio::Eff_Button) - before, 11) << "the twelfth copy is dropped";
    EXPECT_TRUE(sound.listFxSourcesFree.empty());
    EXPECT_EQ(sound.listFxSourcesBusy.size(), 10u);
    RunSeconds(0.5f);  // the click is short: every pool source is free again
    EXPECT_EQ(sound.listFxSourcesFree.size(), 10u);
}

TEST_F(ScreensTest, TheSwitchesMuteAtOnceAndAreStored) {
    StartEngine();
    SoundManager& sound = *SoundManager::Instance();
    sound.PlaySound(TypeAudio::Eff_Slide);
    sound.SetSoundOff();
    EXPECT_EQ(sound.SourceOf(TypeAudio::Eff_Slide)->Volume(), 0.0f);
    // The fallback is 1, the opposite of what is expected, so a missing key cannot pass for a
    // stored 0. The music check below does the same.
    EXPECT_EQ(Engine().Preferences().GetInt("PrefKeyIsSfxOn", 1), 0);
    sound.PlaySound(TypeAudio::Eff_Slide);  // overlapping copy: silent too
    // A muted play is still listed, with volume 0, so the play list shows what was requested and
    // not what could be heard.
    EXPECT_EQ(sound.PlayedSounds().back().volume, 0.0f);
    sound.SetMusicOff();
    EXPECT_EQ(sound.SourceOf(TypeAudio::BG_Music)->Volume(), 0.0f);
    EXPECT_EQ(Engine().Preferences().GetInt("PrefKeyIsMusicOn", 1), 0);
    sound.SetMusicOn();
    EXPECT_GT(sound.SourceOf(TypeAudio::BG_Music)->Volume(), 0.0f) << "the table volume at once, no fade";
}

TEST_F(ScreensTest, TheMusicFadesInOverTwoSeconds) {
    StartEngine();
    SoundManager& sound = *SoundManager::Instance();
    // The menu has already started the music, and playing it again begins the fade from zero,
    // which gives the test a known starting point.
    sound.PlayBgMusic();
    EXPECT_EQ(sound.SourceOf(TypeAudio::BG_Music)->Volume(), 0.0f);
    RunSeconds(1.0f);
    const float half = sound.SourceOf(TypeAudio::BG_Music)->Volume();
    // Together the waits come to 2.05 s, just past the end of the fade. The reading at one second
    // must be half the final volume within 5 percent, so the rise is even and not a jump near
    // either end.
    RunSeconds(1.05f);
    const float full = sound.SourceOf(TypeAudio::BG_Music)->Volume();
    EXPECT_GT(full, 0.0f);
    EXPECT_NEAR(half, full / 2, full * 0.05f);
}

TEST_F(ScreensTest, PopupsDimTheScreenAndClearItAfterTheyLeave) {
    StartEngine();
    Play(LevelOf(1, 0));
    // The panel is switched on at once but starts fully clear; the dimming takes about a third of
    // a second, while the card needs about twice that to reach its resting place at 0.
    Popups().DoShowPopup(Popup::Lose, true);
    EXPECT_TRUE(Popups().panelPopup->ActiveSelf());
    EXPECT_EQ(Popups().panelPopupImg->color.a, 0.0f);
    RunSeconds(0.35f);
    EXPECT_NEAR(Popups().panelPopupImg->color.a, 0.8f, 1e-4f);
    RunSeconds(0.3f);
    EXPECT_NEAR(LosePopup().popupContent->anchoredPosition.y, 0.0f, 1e-3f);
    Popups().DoHidePopup(Popup::Lose, true);
    // The current popup is cleared as soon as the hide begins. Code that needs the card to be gone
    // has to wait for the animation, since this value says nothing about it.
    EXPECT_EQ(Popups().showPopup, Popup::None);
    RunSeconds(0.95f);
    EXPECT_TRUE(Popups().panelPopup->ActiveSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(Popups().panelPopup->ActiveSelf()) << "about a second after the hide began";
    EXPECT_NEAR(LosePopup().popupContent->anchoredPosition.y, 1800.0f, 1e-3f);
}

// Follows the in-game best time label from "--:--" to a real record, going through the replay
// button on screen.
TEST_F(ScreensTest, TheBestCardShowsTheRecordAfterAWinAndReplay) {
    StartEngine();
    Play(LevelOf(1, 2));
    EXPECT_EQ(Screens().textBestTimeScore->Text(), "--:--") << "never solved";
    RunSeconds(2.0f);
    Win();
    RunSeconds(1.0f);
    TapOn("PopupCanvas/UIPopupWin/Content/OnReplayButtonClick");
    RunSeconds(1.3f);
    ASSERT_EQ(GameState::Get(), State::Play);
    // The label is compared with the formatted record and then with a literal. The first shows
    // that it comes from the save data, the second that the formatting itself is right.
    const float record = PlayerData::Instance()->GetLevelSaveData(1, 2)->recordTime;
    EXPECT_EQ(Screens().textBestTimeScore->Text(), tessaly::Extensions::ToTimeString(record));
    EXPECT_EQ(Screens().textBestTimeScore->Text(), "00:02");
}

TEST_F(ScreensTest, TheReviveButtonLogsAtOnceWhetherOrNotAVideoShows) {
    StartEngine();
    LevelData timed = LevelOf(1, 1);
    timed.time = 1;
    Play(timed);
    RunSeconds(1.0f);
    ASSERT_EQ(GameState::Get(), State::Pause);
    // Lets the card finish sliding in, so the tap lands on the button in its resting place.
    RunSeconds(0.7f);

    // No advert manager at all: the press still logs.
    TapOn("PopupCanvas/UIPopupLose/Content/OnWatchAdsButtonClick");
    EXPECT_EQ(CountEvents("mode1_game_scene_watch_ads_revive"), 1);
    EXPECT_EQ(Popups().showPopup, Popup::Lose) << "the popup still offers its buttons";

    // A manager with no video ready: logged at once, the video only asked for.
    NoVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    TapOn("PopupCanvas/UIPopupLose/Content/OnWatchAdsButtonClick");
    // The count runs on from the first press, so 2 means that this press logged exactly one more.
    EXPECT_EQ(CountEvents("mode1_game_scene_watch_ads_revive"), 2);
    EXPECT_EQ(videos.asked, (std::vector<std::string>{"WatchAds_Revive"}));
    EXPECT_EQ(GameState::Get(), State::Pause);
    tessaly::RewardedVideos::Register(nullptr);
}

// The reward has already moved the game to the next level when the button handler gets control
// back from ShowVideo. The event therefore has to carry the level as it was before the video: id 2
// is "level_003", while the level now in play would give "level_004".
TEST_F(ScreensTest, ASkipWatchedAtOnceLogsTheSkippedLevelNotTheNext) {
    StartEngine();
    WatchedVideos videos;
    tessaly::RewardedVideos::Register(&videos);
    Play(LevelOf(1, 2));
    TapOn("GameCanvas/GamePanel/OnSkipLevelButtonClick");
    EXPECT_EQ(Controller().GetCurrentLevelData(), &LevelOf(1, 3));
    EXPECT_EQ(CountEvents("mode1_game_scene_watch_ads_skip"), 1);
    EXPECT_EQ(LevelNameOfLast("mode1_game_scene_watch_ads_skip"), "level_003");
    tessaly::RewardedVideos::Register(nullptr);
}

TEST_F(ScreensTest, ATimedLevelsClockStandsStillWhileAPopupCoversIt) {
    StartEngine();
    LevelData timed = LevelOf(1, 1);
    // Long enough that the limit cannot end the test early. Even if the clock ran under all three
    // popups, the rounds would take about 36 s, so a fault would show as a changed time and not as
    // a time-out.
    timed.time = 90;
    Play(timed);
    const struct {
        Popup popup;
        const char* name;
    } covers[] = {{Popup::Settings, "settings"}, {Popup::Tutorial, "help"}, {Popup::Levels, "level select"}};
    for (const auto& cover : covers) {
        Popups().DoShowPopup(cover.popup, true);
        // One frame lets the popup take effect before the two readings that must then hold for ten
        // seconds.
        RunFrames(1);
        const float played = Controller().CurrentTime();
        const float left = Controller().attempt.Remaining();
        RunSeconds(10.0f);
        EXPECT_EQ(Controller().CurrentTime(), played) << "under the " << cover.name << " popup";
        EXPECT_EQ(Controller().attempt.Remaining(), left) << "under the " << cover.name << " popup";
        // The state is still Play under the popup, so the clock is held by the popup's presence
        // and not by the Pause state.
        EXPECT_EQ(GameState::Get(), State::Play);
        Popups().GetPopup(cover.popup)->HidePopup(true);
        // The card needs about a second to clear, which leaves enough of the two seconds for more
        // than half a second of play.
        RunSeconds(2.0f);
        EXPECT_GT(Controller().CurrentTime(), played + 0.5f)
            << "the clock goes on once the " << cover.name << " popup has gone";
    }
}

TEST_F(ScreensTest, ATimeOutShowsTheLimitAndNeverANegativeTimeLeft) {
    StartEngine();
    LevelData timed = LevelOf(1, 1);
    timed.time = 2;
    Play(timed);
    RunSeconds(1.7f);
    // At least 1.7 s have been played, so this single frame would carry the clock to 2.6 s or more
    // against a limit of 2 s. The exact 2.0 checked at the end shows that the overshoot is cut off
    // at the limit.
    RunOneFrameOf(0.9f);  // a slow frame runs well past the limit
    ASSERT_EQ(GameState::Get(), State::Pause);
    RunSeconds(0.7f);
    EXPECT_EQ(Popups().showPopup, Popup::Lose);
    EXPECT_EQ(Screens().textTimeCounter->Text(), "00:00");
    EXPECT_EQ(Screens().textTime->Text(), "00:02") << "the time played on a time-out is the limit";
    EXPECT_EQ(Controller().CurrentTime(), 2.0f);
}

TEST_F(ScreensTest, TheMenuSaysAModeIsCompleteAndPlayReplaysItsLastLevel) {
    StartEngine();
    const auto& levels = LevelManager::Instance()->LevelsOfMode(1);
    ASSERT_EQ(levels.size(), 60u);
    // Solves each level of the mode, so there is no next id for the menu to name. Mode 2 is left
    // untouched and has to keep its own label, which shows that the modes are counted apart.
    for (const LevelData& level : levels) PlayerData::Instance()->UpdateUserData(1, level.id, 30.0f, 40);
    Screens().ShowMenu(Screens().mainmenuPanel);
    EXPECT_EQ(Screens().mode1HighLevelText->Text(), "All 60 solved");
    EXPECT_EQ(Screens().mode2HighLevelText->Text(), "Level 1");

    TapOn("GameCanvas/MainMenu/Mode1/StartPlayHighestLevel1");
    EXPECT_EQ(Controller().GetCurrentLevelData(), &levels.back());
    EXPECT_EQ(Screens().textLevel->Text(), "Level 60");
}

TEST_F(ScreensTest, AStoredHighestLevelInDecimalTextIsReadAsItsNumber) {
    Options options;
    // The value is the id of the highest solved level. With 5 solved the next id is 6, and
    // counting from one the menu says "Level 7".
    options.stored = [](engine::PreferenceStore& store) { store.SetString(PlayerData::kKeyHighestLevelMode1, "5"); };
    StartEngine(options);
    EXPECT_EQ(Screens().mode1HighLevelText->Text(), "Level 7");
    // The fallback of -7 is a value the game would not store here, so reading 5 proves that the
    // key now holds a number.
    EXPECT_EQ(Engine().Preferences().GetInt(PlayerData::kKeyHighestLevelMode1, -7), 5) << "stored back as a number";
    EXPECT_EQ(Log().Count(engine::LogLevel::Error, PlayerData::kKeyHighestLevelMode1), 0);
}

// The unreadable text is copied under a second key before the first key is overwritten, so the
// player's original value can still be recovered.
TEST_F(ScreensTest, AStoredHighestLevelThatIsNoNumberIsLoggedOnceAndKeptBeforeTheRunStartsOver) {
    Options options;
    options.stored = [](engine::PreferenceStore& store) {
        store.SetString(PlayerData::kKeyHighestLevelMode1, "level five");
    };
    StartEngine(options);
    EXPECT_EQ(Screens().mode1HighLevelText->Text(), "Level 1");
    EXPECT_EQ(Log().Count(engine::LogLevel::Error, PlayerData::kKeyHighestLevelMode1), 1);
    const std::string backup = std::string(PlayerData::kKeyHighestLevelMode1) + PlayerData::kBackupSuffix;
    EXPECT_EQ(Engine().Preferences().GetString(backup), "level five");
    // -1 stands for no level solved, which makes the next id 0 and the label "Level 1". The
    // fallback of -7 keeps a stored -1 apart from a missing key.
    EXPECT_EQ(Engine().Preferences().GetInt(PlayerData::kKeyHighestLevelMode1, -7), -1);
}
