// Keys as a player uses them: arrows slide the tile beside the gap, Escape and
// Back go back one step (the top popup, the level, and only on the main menu a
// question before quitting), Tab moves a visible focus and Enter presses it.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "levels/LevelManager.h"
#include "support/GameFixture.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIKeyboard.h"
#include "ui/UIPopupController.h"

using tessaly::GameState;
using tessaly::State;
using tessaly::Vec2;
using test_support::GameFixture;
using Popup = tessaly::UIPopupController::ShowPopup;

class KeyboardTest : public GameFixture {
protected:
    void SetUp() override { StartEngine(); }

    tessaly::UIPopupController& Popups() { return *tessaly::UIPopupController::Instance(); }
    tessaly::UIKeyboard& Keyboard() { return *Engine().FindObjectsOfType<tessaly::UIKeyboard>().at(0); }
    bool Shown(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Shown and not on its way out (a popup that slid away keeps its object).
    bool Open(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        const auto* popup = object ? object->GetComponent<tessaly::UIPopupBase>() : nullptr;
        return popup && popup->IsOpen();
    }
};

TEST_F(KeyboardTest, EachArrowSlidesTheTileOnItsFarSideIntoTheGapAsOneMove) {
    StartLevel(1, 4);  // 4 x 4
    struct Case {
        const char* key;
        Vec2 from;  // where the moving tile stands, seen from the gap
    };
    const Case cases[] = {{"Left", {1, 0}}, {"Right", {-1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};
    int moves = 0;
    for (const Case& c : cases) {
        const Vec2 gap = Controller().board.Gap();
        const Vec2 from(gap.x + c.from.x, gap.y + c.from.y);
        const int tile = Controller().board.At(from);
        PressKey(c.key);
        RunFrames(10);
        if (Controller().board.IsOnBoard(from)) {
            ++moves;
            EXPECT_EQ(Controller().board.At(gap), tile) << c.key;
            EXPECT_EQ(Controller().board.Gap(), from) << c.key;
        } else {
            EXPECT_EQ(Controller().board.Gap(), gap) << c.key << ": nothing beyond the edge";
        }
        EXPECT_EQ(Controller().attempt.currentMoves, moves) << c.key;
    }
}

TEST_F(KeyboardTest, ArrowsDoNothingWhileAPopupIsOpen) {
    StartLevel(1, 4);
    Popups().DoShowPopup(Popup::Settings, true);
    RunSeconds(0.7f);
    const auto before = Numbers();
    for (const char* key : {"Left", "Right", "Up", "Down"}) PressKey(key);
    RunFrames(10);
    EXPECT_EQ(Numbers(), before);
    EXPECT_EQ(Controller().attempt.currentMoves, 0);
}

TEST_F(KeyboardTest, EscapeClosesTheTopPopupThenLeavesTheLevelLikeTheBackButton) {
    StartLevel(1, 4);
    Popups().DoShowPopup(Popup::Settings, true);
    RunSeconds(0.7f);
    PressKey("Escape");
    RunSeconds(1.0f);
    EXPECT_FALSE(Open("PopupCanvas/UIPopupSettings"));
    EXPECT_EQ(GameState::Get(), State::Play) << "only the popup closed";

    PressKey("Escape");
    RunSeconds(0.5f);
    // The back button's path: the menu, with the level list of the mode.
    EXPECT_EQ(GameState::Get(), State::Menu);
    EXPECT_TRUE(Open("PopupCanvas/UIPopupLevels"));
    PressKey("AC Back");  // the phone's Back closes the list as well
    RunSeconds(0.5f);
    EXPECT_FALSE(Open("PopupCanvas/UIPopupLevels"));
    EXPECT_FALSE(Engine().QuitRequested());
}

TEST_F(KeyboardTest, OnTheMainMenuEscapeAsksBeforeQuitting) {
    ASSERT_EQ(GameState::Get(), State::Menu);
    PressKey("Escape");
    RunSeconds(0.7f);
    ASSERT_TRUE(Open("PopupCanvas/UIPopupQuit"));
    EXPECT_FALSE(Engine().QuitRequested());
    PressKey("Escape");  // back again: stay
    RunSeconds(1.0f);
    EXPECT_FALSE(Open("PopupCanvas/UIPopupQuit"));
    EXPECT_FALSE(Engine().QuitRequested());

    PressKey("Escape");
    RunSeconds(0.7f);
    TapOn("PopupCanvas/UIPopupQuit/Content/OnQuitButtonClick");
    EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(KeyboardTest, TabMovesAVisibleFocusOverThePopupsButtonsAndEnterPressesIt) {
    EXPECT_EQ(Keyboard().Focused(), nullptr);
    EXPECT_FALSE(Shown("FocusCanvas/FocusRing")) << "no ring before the first Tab";
    PressKey("Escape");
    RunSeconds(0.7f);
    PressKey("Tab");
    RunFrames(1);
    ASSERT_NE(Keyboard().Focused(), nullptr);
    // Reading order on the question: Stay, then Quit; Shift+Tab goes back.
    EXPECT_EQ(Keyboard().Focused()->gameObject().Name(), "OnStayButtonClick");
    PressKey("Tab");
    EXPECT_EQ(Keyboard().Focused()->gameObject().Name(), "OnQuitButtonClick");
    PressKey("Tab", true);
    EXPECT_EQ(Keyboard().Focused()->gameObject().Name(), "OnStayButtonClick");

    // The ring is drawn round the focused button.
    RunFrames(1);
    ASSERT_TRUE(Shown("FocusCanvas/FocusRing"));
    const engine::Rect ring = Engine().ScreenRectOf(*Engine().Find("FocusCanvas/FocusRing"));
    const engine::Rect button = Engine().ScreenRectOf(Keyboard().Focused()->gameObject());
    EXPECT_LT(ring.x, button.x);
    EXPECT_LT(ring.y, button.y);
    EXPECT_GT(ring.x + ring.width, button.x + button.width);
    EXPECT_GT(ring.y + ring.height, button.y + button.height);
    EXPECT_LT(ring.width, button.width * 1.5f);

    PressKey("Return");
    RunSeconds(1.0f);
    EXPECT_FALSE(Open("PopupCanvas/UIPopupQuit"));
    EXPECT_FALSE(Engine().QuitRequested());
    RunFrames(1);
    EXPECT_FALSE(Shown("FocusCanvas/FocusRing")) << "the focused button has gone";
}
