// The settings popup, the privacy policy and the rating page, headless: the
// switches and what they keep, the round trips under a dimmed screen, the
// policy opening at its top, rating from each page, and the store links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/AudioSource.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/EventLog.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupSettings.h"

using tessaly::PlayerData;
using tessaly::SoundManager;
using tessaly::UIPopupController;
using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::GameFixture;

namespace {

// Compared in full with the address handed to the platform, so a change to the link or its
// parameters has to be made here as well.
constexpr const char* kRateLink = "https://play.google.com/store/apps/details?id=com.tessaly.puzzle";
// The panel's alpha once a popup has finished dimming the screen. The round trip tests require the
// alpha never to fall below it between two popups.
constexpr float kPanelDimmed = 0.8f;

// Counts across all sinks, so one rating is expected to give 2 "rating_submit" entries. Tests that
// expect 2 are checking for one press, not two.
int CountEvents(const std::string& name) {
    int count = 0;
    for (const auto& event : tessaly::EventLog::All()) count += event.name == name;
    return count;
}

}  // namespace

// Helpers for driving the popups by touch and for watching the dimmed panel behind them. The
// popups are fetched anew at each call, so the helpers still work after a test has relaunched the
// game. StartEngine has to come first, since the singletons are dereferenced without a check.
class SettingsTest : public GameFixture {
protected:
    UIPopupController& Popups() { return *UIPopupController::Instance(); }
    tessaly::UIPopupSettings& Settings() { return *Popups().GetPopup<tessaly::UIPopupSettings>(Popup::Settings); }
    tessaly::UIPopupPolicy& Policy() { return *Popups().GetPopup<tessaly::UIPopupPolicy>(Popup::Policy); }
    // The panel's alpha and its active flag are separate: it can be active while fully clear, so
    // the tests look at both.
    float PanelAlpha() { return Popups().panelPopupImg->color.a; }
    bool PanelShown() { return Popups().panelPopup->ActiveSelf(); }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = Engine().Find(path);
        if (!found) ADD_FAILURE() << "no object " << path;
        return *found;
    }
    // A tap in the middle of a scene object, then one frame.
    void Tap(const std::string& path) {
        // The place is worked out at the moment of the tap, so a card that is still sliding would
        // be hit somewhere along its way. Tests wait for a card to arrive before they tap on it.
        const engine::Vector2 centre = Engine().ScreenRectOf(Object(path)).Center();
        Press(centre);
        Release(centre);
        RunFrames(1);
    }
    // Opens settings from the main menu's button, as a player does, and waits for the card to arrive.
    void OpenSettings() {
        // Needs the main menu on screen. Once a level is being played, a test opens settings
        // through the gameplay manager instead.
        Tap("GameCanvas/MainMenu/OnSettingButtonClick");
        ASSERT_EQ(Popups().showPopup, Popup::Settings);
        RunSeconds(0.7f);
    }
    // The panel's lowest alpha and whether it ever went away, over some seconds.
    std::pair<float, bool> WatchPanel(float seconds) {
        // Starts above the dimmed value, so the first frame's reading replaces it.
        float lowest = 1.0f;
        bool hidden = false;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            // Looks at each frame in turn, because a panel that cleared or vanished for a moment
            // between two popups would be back to normal by the end. Once seen, a hidden panel
            // stays recorded.
            RunFrames(1);
            lowest = std::min(lowest, PanelAlpha());
            hidden = hidden || !PanelShown();
        }
        return {lowest, hidden};
    }
};

TEST_F(SettingsTest, SoundOffShowsOffAndSwitchingItOnRestoresEveryEffectAtOnce) {
    StartEngine();
    SoundManager& sound = *SoundManager::Instance();
    // Switched off before the popup is opened, so the toggle has to take its position from the
    // stored setting and not from a tap.
    sound.SetSoundOff();
    OpenSettings();
    engine::Toggle& toggle = *Settings().soundToggle;
    EXPECT_FALSE(toggle.IsOn());
    const std::string knobs = "PopupCanvas/UIPopupSettings/Content/SoundRow/SoundToggle/";
    EXPECT_FALSE(Object(knobs + "On").ActiveSelf());
    EXPECT_TRUE(Object(knobs + "Off").ActiveSelf());
    EXPECT_TRUE(Settings().musicToggle->IsOn()) << "the music switch is separate";

    Tap("PopupCanvas/UIPopupSettings/Content/SoundRow/SoundToggle");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(Object(knobs + "On").ActiveSelf());
    EXPECT_FALSE(Object(knobs + "Off").ActiveSelf());
    EXPECT_EQ(PlayerData::Instance()->GetSound(), 1);
    EXPECT_EQ(sound.sound, SoundManager::State::On);
    for (const tessaly::InputAudio& row : sound.listInputAudio) {
        // Looping rows are left out; each of the other rows must be back at its own table volume
        // after the single frame that the tap ran, which rules out a slow fade.
        if (row.loop) continue;
        ASSERT_NE(sound.SourceOf(row.type), nullptr);
        EXPECT_FLOAT_EQ(sound.SourceOf(row.type)->Volume(), row.volume) << "row " << static_cast<int>(row.type);
    }

    Tap("PopupCanvas/UIPopupSettings/Content/MusicRow/MusicToggle");
    EXPECT_FALSE(Settings().musicToggle->IsOn());
    EXPECT_EQ(PlayerData::Instance()->GetMusic(), 0);
    EXPECT_EQ(sound.music, SoundManager::State::Off);
}

TEST_F(SettingsTest, TheSwitchesMirrorWhatIsStoredEachTimeThePopupOpens) {
    StartEngine();
    OpenSettings();
    EXPECT_TRUE(Settings().soundToggle->IsOn());
    EXPECT_TRUE(Settings().usageStatisticsToggle->IsOn()) << "usage statistics are on by default";
    Settings().OnCloseButtonClick();
    // Longer than the roughly one second a popup takes to leave and clear the panel.
    RunSeconds(1.2f);
    EXPECT_FALSE(PanelShown());
    // Changed while the popup is closed, so the switches can only be right if they are read again
    // when it opens.
    SoundManager::Instance()->SetSoundOff();
    SoundManager::Instance()->SetMusicOff();
    OpenSettings();
    EXPECT_FALSE(Settings().soundToggle->IsOn());
    EXPECT_FALSE(Settings().musicToggle->IsOn());
}

TEST_F(SettingsTest, TheSlideAnimationAndHoverChosenAreShownKeptAcrossARelaunchAndAppliedInALevel) {
    StartEngine();
    OpenSettings();
    const std::string row = "PopupCanvas/UIPopupSettings/Content/SlideAnimationRow/";
    const std::string names[] = {"SlideAnimationSmooth", "SlideAnimationFast", "SlideAnimationOff"};
    // The chosen button is lit: its face differs from the two others, which look alike.
    auto lit = [&] {
        std::vector<int> chosen;
        engine::Color faces[3];
        for (int i = 0; i < 3; ++i) faces[i] = Object(row + names[i]).GetComponent<engine::Image>()->color;
        for (int i = 0; i < 3; ++i) {
            const engine::Color& other = faces[(i + 1) % 3];
            // Compares the buttons with each other instead of with fixed colours, so a new colour
            // scheme does not break the test. If the faces are A, B, A, only index 1 passes: it
            // differs from its neighbour and the two others match. Three equal faces, or three
            // different ones, give an empty list and fail the comparison.
            if (!(faces[i] == other) && faces[(i + 1) % 3] == faces[(i + 2) % 3]) chosen.push_back(i);
        }
        return chosen;
    };
    EXPECT_EQ(lit(), std::vector<int>{0}) << "smooth until chosen";
    EXPECT_FALSE(Settings().hoverToSlideToggle->IsOn()) << "hover is off until chosen";
    Tap(row + "SlideAnimationFast");
    EXPECT_EQ(PlayerData::Instance()->GetSlideAnimation(), tessaly::SlideAnimation::Fast);
    EXPECT_EQ(lit(), std::vector<int>{1});
    Tap("PopupCanvas/UIPopupSettings/Content/HoverToSlideRow/HoverToSlideToggle");
    EXPECT_TRUE(PlayerData::Instance()->GetHoverToSlide());

    // Only what was written to storage outlives this, so the checks that follow cannot pass on
    // values left in memory.
    KillAndRelaunch();
    OpenSettings();
    EXPECT_EQ(lit(), std::vector<int>{1});
    EXPECT_TRUE(Settings().hoverToSlideToggle->IsOn());
    Settings().OnCloseButtonClick();
    RunSeconds(1.2f);

    // A level's slide takes 0.05 s: three frames after the tap's.
    StartLevel(1, 4);
    // Takes whichever legal move comes first, so the test does not depend on how the board was
    // shuffled.
    const tessaly::Vec2 cell = Controller().board.LegalMoves().front();
    TapTile(Controller().board.At(cell));
    ASSERT_TRUE(Controller().TilesMoving());
    // The slide is checked on both sides of its end, still moving after two frames and at rest
    // after the third, so a longer or a shorter animation would fail. This ties the stored choice
    // to what happens on the board.
    RunFrames(2);
    EXPECT_TRUE(Controller().TilesMoving());
    RunFrames(1);
    EXPECT_FALSE(Controller().TilesMoving());
}

TEST_F(SettingsTest, ThePolicyRoundTripKeepsTheScreenDimmedAndSettingsReturnAfterTheFollowUp) {
    StartEngine();
    OpenSettings();
    ASSERT_FLOAT_EQ(PanelAlpha(), kPanelDimmed);
    // The number of sounds before the tap, compared afterwards to show that the button made a
    // sound.
    const int buttonSounds = static_cast<int>(SoundManager::Instance()->PlayedSounds().size());
    Tap("PopupCanvas/UIPopupSettings/Content/OnPolicyButtonClick");
    EXPECT_GT(static_cast<int>(SoundManager::Instance()->PlayedSounds().size()), buttonSounds);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    // The waits of 0.6 s and 0.1 s surround the 0.65 s the settings card takes to leave. At the
    // first check no popup is current; by the second the policy has opened.
    auto [lowest, hidden] = WatchPanel(0.6f);
    EXPECT_EQ(Popups().showPopup, Popup::None) << "the policy waits for the settings card to leave";
    RunSeconds(0.1f);
    EXPECT_EQ(Popups().showPopup, Popup::Policy);
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(Policy().popupContent->anchoredPosition.y, 20.0f) << "the policy card rests a little high";

    Tap("PopupCanvas/UIPopupPolicy/Content/ClosePolicyPopup");
    auto [lowestBack, hiddenBack] = WatchPanel(0.6f);
    EXPECT_EQ(Popups().showPopup, Popup::None);
    RunSeconds(0.1f);
    EXPECT_EQ(Popups().showPopup, Popup::Settings) << "settings slide in again 0.65 s after the close";
    auto [lowestEnd, hiddenEnd] = WatchPanel(0.7f);
    EXPECT_FLOAT_EQ(Settings().popupContent->anchoredPosition.y, 0.0f);
    // One reading for each watched stretch: settings leaving, policy leaving, settings arriving.
    // The lowest alpha of each has to equal the full dimming, so not even a brief brightening
    // between cards is let through.
    for (float alpha : {lowest, lowestBack, lowestEnd}) EXPECT_FLOAT_EQ(alpha, kPanelDimmed);
    EXPECT_FALSE(hidden || hiddenBack || hiddenEnd);
}

TEST_F(SettingsTest, ThePolicyAlwaysOpensAtItsTop) {
    StartEngine();
    Popups().DoShowPopup(Popup::Policy, true);
    RunSeconds(0.8f);
    engine::ScrollList& list = *Policy().policyList;
    ASSERT_GT(list.ScrollableLength(), 200.0f) << "the policy is longer than its page";
    // Flick the text upwards and let go, so it is far down and still moving.
    const engine::Vector2 centre = Engine().ScreenRectOf(list.gameObject()).Center();
    Press(centre);
    // Six steps of 60 units, ending at the 360 where the finger is released, give the list both
    // distance and speed.
    for (int step = 1; step <= 6; ++step) MoveTo(centre + engine::Vector2{0.0f, -60.0f * static_cast<float>(step)});
    Release(centre + engine::Vector2{0.0f, -360.0f});
    RunFrames(5);
    // These two checks make sure the list really is scrolled and still moving. Without them the
    // test could pass on a page that had never left its top.
    ASSERT_GT(list.ScrollPosition(), 100.0f);
    ASSERT_NE(list.Velocity(), 0.0f);

    Policy().ClosePolicyPopup();
    // Reopens while the card is still leaving, when the list may still hold its old position and
    // speed.
    RunSeconds(0.3f);
    Popups().DoShowPopup(Popup::Policy, false);
    EXPECT_FLOAT_EQ(Policy().contentPolicy->anchoredPosition.y, 0.0f);
    // The position is checked at once and again after a second, because leftover speed would show
    // only as later movement.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f) << "no fling carries on after it reopens";
    EXPECT_FLOAT_EQ(Policy().contentPolicy->anchoredPosition.y, 0.0f);
    ASSERT_GT(list.ActiveCellCount(), 0);
    // The cells are checked as well as the position, since a list put back to 0 could still be
    // showing lines from further down.
    EXPECT_EQ(list.ActiveCells().front()->cellIndex, 0) << "the first line is in sight";
}

TEST_F(SettingsTest, RatingFromTheRatingPageClosesItAndUndimsTheScreen) {
    StartEngine();
    Popups().DoShowPopup(static_cast<int>(Popup::Rating));
    RunSeconds(0.8f);
    EXPECT_EQ(Popups().showPopup, Popup::Rating);
    // Taken after the page has opened, so sounds from opening it do not count.
    const std::size_t soundsBefore = SoundManager::Instance()->PlayedSounds().size();
    Tap("PopupCanvas/UIPopupRating/Content/OnRateButtonClick");
    EXPECT_EQ(SoundManager::Instance()->PlayedSounds().size(), soundsBefore) << "rating plays no button sound";
    EXPECT_EQ(CountEvents("rating_submit"), 2) << "analytics and the social logger";
    EXPECT_EQ(Engine().Preferences().GetInt("RateGame", 0), 1);
    EXPECT_EQ(Engine().GetPlatform().OpenedUrls(), std::vector<std::string>{kRateLink});
    EXPECT_EQ(Popups().showPopup, Popup::None);
    // The screen is still dimmed while the card leaves. At 0.7 s the alpha has begun to fall, and
    // at 1.1 s the panel is switched off.
    RunSeconds(0.7f);
    EXPECT_LT(PanelAlpha(), kPanelDimmed) << "the screen undims after the card";
    RunSeconds(0.4f);
    EXPECT_FALSE(PanelShown());
}

// The same rating action as on the rating page, but here it must not close anything.
TEST_F(SettingsTest, RatingFromSettingsLeavesSettingsOpen) {
    StartEngine();
    OpenSettings();
    Tap("PopupCanvas/UIPopupSettings/Content/OnLikeButtonClick");
    EXPECT_EQ(Engine().GetPlatform().OpenedUrls(), std::vector<std::string>{kRateLink});
    EXPECT_EQ(CountEvents("rating_submit"), 2);
    EXPECT_EQ(PlayerData::Instance()->GetValueRate(), 1);
    // As long as a popup takes to leave, so a hide started by the rating would have shown itself
    // by now.
    RunSeconds(1.0f);
    EXPECT_EQ(Popups().showPopup, Popup::Settings);
    EXPECT_FLOAT_EQ(PanelAlpha(), kPanelDimmed);
}

TEST_F(SettingsTest, TheRatingPageOpensFromSettingsAndClosesBackToThem) {
    StartEngine();
    OpenSettings();
    Tap("PopupCanvas/UIPopupSettings/Content/OnRatingButtonClick");
    // The settings card has to leave before the rating page opens, and the second wait lets that
    // page arrive before its close button is tapped.
    RunSeconds(0.7f);
    EXPECT_EQ(Popups().showPopup, Popup::Rating);
    RunSeconds(0.7f);
    Tap("PopupCanvas/UIPopupRating/Content/CloseRatingPopup");
    auto [lowest, hidden] = WatchPanel(0.6f);
    RunSeconds(0.1f);
    EXPECT_EQ(Popups().showPopup, Popup::Settings);
    EXPECT_FLOAT_EQ(lowest, kPanelDimmed);
    EXPECT_FALSE(hidden);
    // Going back is kept apart from rating: no store page is opened and no event is logged.
    EXPECT_TRUE(Engine().GetPlatform().OpenedUrls().empty()) << "closing rates nothing";
    EXPECT_EQ(CountEvents("rating_submit"), 0);
}

TEST_F(SettingsTest, TheMakersPageOpensFromTheMenu) {
    StartEngine();
    tessaly::UIGameplayManager::Instance()->OnOurGameButtonClick();
    // The full address is compared, including the space written as %20, so a change in how it is
    // encoded would be noticed.
    EXPECT_EQ(Engine().GetPlatform().OpenedUrls(),
              std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Tessaly%20Games"});
}

TEST_F(SettingsTest, UsageStatisticsOffStopsEveryEventUntilSwitchedBackOn) {
    StartEngine();
    OpenSettings();
    Tap("PopupCanvas/UIPopupSettings/Content/UsageStatisticsRow/UsageStatisticsToggle");
    EXPECT_FALSE(Settings().usageStatisticsToggle->IsOn());
    EXPECT_EQ(Engine().Preferences().GetInt("prefKeyUsageStatistics", 1), 0);
    // Counted after the switch was tapped, so anything logged while it was still on is left out.
    // From here to the check below the total has to stand still across a rating, a closed popup
    // and a started level.
    const std::size_t before = tessaly::EventLog::All().size();
    Tap("PopupCanvas/UIPopupSettings/Content/OnLikeButtonClick");
    EXPECT_EQ(Engine().GetPlatform().OpenedUrls().size(), 1u) << "rating still works";
    Settings().OnCloseButtonClick();
    RunSeconds(1.2f);
    const tessaly::LevelData& level = tessaly::LevelManager::Instance()->LevelsOfMode(1).at(0);
    tessaly::UIGameplayManager::Instance()->StartGame(level);
    RunSeconds(1.0f);
    EXPECT_EQ(tessaly::EventLog::All().size(), before) << "no analytics, social or attribution event while off";

    // A level is being played, so the main menu's button is out of reach and the handler is called
    // directly.
    tessaly::UIGameplayManager::Instance()->OnSettingButtonClick();
    RunSeconds(0.7f);
    EXPECT_FALSE(Settings().usageStatisticsToggle->IsOn()) << "the switch remembers";
    Tap("PopupCanvas/UIPopupSettings/Content/UsageStatisticsRow/UsageStatisticsToggle");
    Tap("PopupCanvas/UIPopupSettings/Content/OnLikeButtonClick");
    // Two entries for two presses: the press made while the switch was off left none, and was not
    // saved up to be sent later, while this one left its usual pair.
    EXPECT_EQ(CountEvents("rating_submit"), 2);
}
