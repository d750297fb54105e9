// Every screen shape: phones held either way, tablets, desktop windows, with
// and without notches. On each, the board keeps 16 dp from the side edges,
// nothing of the HUD or the board leaves the safe area or overlaps another
// piece, the HUD's text reads at 12 dp or more, a wide screen puts the board
// beside the HUD, and a window that changes size is laid out again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"

namespace {

using engine::Rect;

// Where the HUD stands: over and under the board, beside it, or whichever gives the board more room.
enum class Arrangement { Tall, Wide, Either };

// Sizes and insets are in pixels, while the limits in the tests are in dp and are converted with
// pixelsPerDp. At 3 pixels per dp an inset of 144 is 48 dp. An entry that names no arrangement is
// expected to be Tall.
struct Screen {
    const char* name;
    int width;
    int height;
    float pixelsPerDp;
    engine::SafeAreaInsets safe{};
    Arrangement arrangement = Arrangement::Tall;
};

// The first entry must stay first, since the last level-list test uses it as its reference. Pixel
// sizes are the dp size times the density, rounded: 412 x 915 at 2.6 gives 1071 x 2379.
const Screen kScreens[] = {
    {"the drawn phone, 1080 x 1920", 1080, 1920, 3.0f},
    {"a 360 x 800 phone at 3x", 1080, 2400, 3.0f},
    {"a 412 x 915 phone at 2.6x", 1071, 2379, 2.6f},
    {"a notched 360 x 800 phone", 1080, 2400, 3.0f, {0.0f, 0.0f, 144.0f, 72.0f}},
    {"a 768 x 1024 tablet", 768, 1024, 1.0f},
    {"a 1536 x 2048 tablet at 2x", 1536, 2048, 2.0f},
    {"a 1024 x 768 tablet", 1024, 768, 1.0f, {}, Arrangement::Wide},
    {"a 915 x 412 phone on its side at 3x", 2745, 1236, 3.0f, {}, Arrangement::Wide},
    {"a notched phone on its side", 2745, 1236, 3.0f, {132.0f, 0.0f, 0.0f, 63.0f}, Arrangement::Wide},
    {"the default window, 540 x 960", 540, 960, 1.0f},
    {"a 1920 x 1080 window", 1920, 1080, 1.0f, {}, Arrangement::Wide},
    {"a square window", 900, 900, 1.0f, {}, Arrangement::Either},
    {"a 3840 x 2160 window", 3840, 2160, 1.0f, {}, Arrangement::Wide},
};

// A rectangle with `inset` taken off every side.
Rect Inside(const Rect& rect, float inset) {
    return {rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
}

bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.xMax() <= outer.xMax() + kRounding && inner.yMax() <= outer.yMax() + kRounding;
}

// Pieces that touch, or share less than half a pixel, do not count as overlapping. If one ends at
// 100, a neighbour that starts at 99.6 is clear of it and one that starts at 99 overlaps. Both
// axes have to overlap for a true result.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.5f;
    return a.x + kTouching < b.xMax() && b.x + kTouching < a.xMax() && a.y + kTouching < b.yMax() &&
           b.y + kTouching < a.yMax();
}

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
           std::to_string(rect.height) + ")";
}

// A test usually loops over kScreens and calls StartOn for each entry, which starts the engine
// again with that shape. Objects found on one screen must not be used on the next, so paths are
// looked up anew after each start.
class ScreenShapesTest : public test_support::GameFixture {
protected:
    void StartOn(const Screen& screen) {
        Options options;
        options.display = true;
        options.displayWidth = screen.width;
        options.displayHeight = screen.height;
        options.pixelsPerDp = screen.pixelsPerDp;
        options.safeArea = screen.safe;
        StartEngine(options);
    }

    // Uses EXPECT because a fatal assertion cannot leave a function that returns a value. A
    // missing object is recorded as a failure and yields an empty rectangle, so the remaining
    // checks still run.
    Rect OnScreen(const std::string& path) {
        const engine::GameObject* object = Engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? Engine().ScreenRectOf(*object) : Rect{};
    }

    // The screen without its covered edges, in pixels (y down).
    static Rect SafeArea(const Screen& screen) {
        return {screen.safe.left, screen.safe.top, screen.width - screen.safe.left - screen.safe.right,
                screen.height - screen.safe.top - screen.safe.bottom};
    }

    // The HUD's pieces that show: buttons, cards, bars and labels directly in the game panel.
    std::vector<const engine::GameObject*> HudPieces() {
        // Takes only the panel's direct children, because a card and the label inside it would
        // rightly overlap. Without a panel the list is empty, and the caller's minimum count turns
        // that into a failure.
        std::vector<const engine::GameObject*> pieces;
        const engine::GameObject* hud = Engine().Find("GameCanvas/GamePanel");
        if (!hud) return pieces;
        for (const auto& child : hud->Children()) {
            if (child->ActiveInHierarchy()) pieces.push_back(child.get());
        }
        return pieces;
    }
};

TEST_F(ScreenShapesTest, TheBoardAndTheHudFitEveryScreenWithoutOverlapping) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        StartOn(screen);
        StartLevel(1, 3);  // a 3 x 4 board, taller than wide, on a timed level

        const Rect safe = SafeArea(screen);
        const Rect board = OnScreen("GameCanvas/GameRoot/BoardArea/GameBoard");
        // 16 dp in this screen's pixels: 48 at a density of 3, 16 on a desktop window.
        const float margin = 16.0f * screen.pixelsPerDp;
        EXPECT_GE(board.x, safe.x + margin - 0.5f) << "board " << Describe(board);
        EXPECT_LE(board.xMax(), safe.xMax() - margin + 0.5f) << "board " << Describe(board);
        EXPECT_TRUE(Contains(safe, board)) << "board " << Describe(board);
        // Not a postage stamp: the board takes a fair share of the screen's shorter side.
        EXPECT_GT(std::min(board.width, board.height), 0.45f * std::min(safe.width, safe.height))
            << "board " << Describe(board);

        const std::vector<const engine::GameObject*> pieces = HudPieces();
        // Keeps the loop below from passing with little or nothing to check.
        ASSERT_GE(pieces.size(), 12u);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Rect piece = Engine().ScreenRectOf(*pieces[i]);
            const std::string name = pieces[i]->Name();
            EXPECT_TRUE(Contains(safe, piece)) << name << " " << Describe(piece) << " leaves the safe area";
            EXPECT_FALSE(Overlap(piece, board)) << name << " " << Describe(piece) << " covers the board";
            // Starting after i compares each pair once and never a piece with itself.
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(Overlap(piece, Engine().ScreenRectOf(*pieces[j])))
                    << name << " overlaps " << pieces[j]->Name();
            }
            // A wide screen needs every piece to the right of the board, a tall one needs each
            // piece wholly above or wholly below it. The square window is marked Either and skips
            // this check, since both layouts are acceptable there.
            if (screen.arrangement == Arrangement::Wide) {
                EXPECT_GE(piece.x, board.xMax()) << name << " is not beside the board";
            } else if (screen.arrangement == Arrangement::Tall) {
                EXPECT_TRUE(piece.yMax() <= board.y || piece.y >= board.yMax()) << name << " is beside the board";
            }
        }
        // The background still covers the whole screen, notches included.
        EXPECT_TRUE(
            Contains(OnScreen("GameCanvas/Background"), {0.0f, 0.0f, 1.0f * screen.width, 1.0f * screen.height}));
    }
}

TEST_F(ScreenShapesTest, HudTextReadsAtTwelveDpOrMoreOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        StartOn(screen);
        StartLevel(1, 3);
        const engine::GameObject* hud = Engine().Find("GameCanvas/GamePanel");
        ASSERT_NE(hud, nullptr);
        const float canvasScale = Engine().Find("GameCanvas")->GetComponent<engine::Canvas>()->scaleFactor;
        int labels = 0;
        for (const engine::Label* label : hud->GetComponentsInChildren<engine::Label>()) {
            // The font size is in canvas units, so it takes the canvas scale and the label's own
            // scale to get pixels. Dividing by the density then gives dp: 36 pixels at a density
            // of 3 are exactly the 12 dp required.
            const float pixels = label->fontSize * canvasScale * label->gameObject().Rect().WorldScale().y;
            EXPECT_GE(pixels / screen.pixelsPerDp, 12.0f - 0.05f)
                << label->gameObject().Name() << " \"" << label->Text() << "\"";
            ++labels;
        }
        // A panel without labels would pass the loop unnoticed, so a minimum number is required as
        // well.
        EXPECT_GE(labels, 10);
    }
}

TEST_F(ScreenShapesTest, TheMenuOnEveryScreenKeepsItsButtonsInsideAndApart) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        StartOn(screen);
        // Gives the menu a second to settle before positions are measured.
        RunSeconds(1.0f);
        const Rect safe = SafeArea(screen);
        const engine::GameObject* menu = Engine().Find("GameCanvas/MainMenu");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->ActiveInHierarchy());
        std::vector<Rect> buttons;
        for (const engine::Button* button : menu->GetComponentsInChildren<engine::Button>()) {
            const Rect rect = Engine().ScreenRectOf(button->gameObject());
            EXPECT_TRUE(Contains(safe, rect)) << button->gameObject().Name() << " " << Describe(rect);
            // Compares with the buttons already seen and adds this one afterwards, so each pair is
            // checked once and a button never meets itself.
            for (const Rect& other : buttons) EXPECT_FALSE(Overlap(rect, other)) << button->gameObject().Name();
            buttons.push_back(rect);
        }
        // Two on each mode card, three on the free-play card (its statistics), four round ones and the
        // board of the day's.
        EXPECT_EQ(buttons.size(), 14u);
        // On a wide screen the cards stand right of the logo, not under it.
        const Rect logo = OnScreen("GameCanvas/MainMenu/Logo");
        const Rect card = OnScreen("GameCanvas/MainMenu/Mode1");
        EXPECT_TRUE(Contains(safe, logo));
        if (screen.arrangement == Arrangement::Wide) {
            EXPECT_GE(card.x, logo.xMax()) << "logo " << Describe(logo) << ", card " << Describe(card);
        } else if (screen.arrangement == Arrangement::Tall) {
            EXPECT_GE(card.y, logo.yMax()) << "logo " << Describe(logo) << ", card " << Describe(card);
        }
    }
}

TEST_F(ScreenShapesTest, TheLevelListKeepsItsBackButtonOutOfTheNotch) {
    for (const Screen& screen : kScreens) {
        // Screens without covered edges are left out, as they have no notch for the button to
        // avoid.
        if (screen.safe == engine::SafeAreaInsets{}) continue;
        SCOPED_TRACE(screen.name);
        StartOn(screen);
        RunSeconds(1.0f);
        TapOn("GameCanvas/MainMenu/Mode1/OpenSelectLevelPopup1");
        RunSeconds(1.0f);
        const Rect back = OnScreen("PopupCanvas/UIPopupLevels/TopBar/OnBackButtonClick");
        EXPECT_TRUE(Contains(SafeArea(screen), back)) << Describe(back);
        // A button squeezed to nothing would also lie inside the safe area, so it must have a
        // width too.
        EXPECT_GT(back.width, 0.0f);
    }
}

TEST_F(ScreenShapesTest, PopupCardsFitInsideTheSafeAreaAndReadWellOnEveryScreen) {
    struct Popup {
        const char* button;  // on the main menu
        const char* card;
    };
    // Each entry pairs a menu button with the card it opens. Both are tried on the same running
    // engine, one after the other.
    const Popup popups[] = {{"OnSettingButtonClick", "PopupCanvas/UIPopupSettings/Content"},
                            {"DoShowPopup7", "PopupCanvas/UIPopupTutorial/Content"}};
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        StartOn(screen);
        RunSeconds(1.0f);
        for (const Popup& popup : popups) {
            SCOPED_TRACE(popup.card);
            TapOn(std::string("GameCanvas/MainMenu/") + popup.button);
            RunSeconds(1.0f);
            const Rect card = OnScreen(popup.card);
            EXPECT_TRUE(Contains(SafeArea(screen), card)) << Describe(card);
            // The title, the card's largest text, never shrinks below a comfortable size.
            const engine::GameObject* title = Engine().Find(std::string(popup.card) + "/Title");
            ASSERT_NE(title, nullptr);
            const float canvasScale = Engine().Find("PopupCanvas")->GetComponent<engine::Canvas>()->scaleFactor;
            const float titlePixels =
                title->GetComponent<engine::Label>()->fontSize * canvasScale * title->Rect().WorldScale().y;
            EXPECT_GE(titlePixels / screen.pixelsPerDp, 16.0f);
            // Closes the popup and waits, so that the next tap lands on the menu and not on a card
            // still in front of it.
            PressKey("Escape");
            RunSeconds(1.0f);
        }
    }
}

TEST_F(ScreenShapesTest, TheLevelListReadsAtLeastAsLargeAsOnThePhoneItWasDrawnFor) {
    // The list's smallest text in dp, its labels' sizes on screen.
    auto smallestTextDp = [this](const Screen& screen) {
        StartOn(screen);
        RunSeconds(1.0f);
        TapOn("GameCanvas/MainMenu/Mode1/OpenSelectLevelPopup1");
        RunSeconds(1.0f);
        const engine::GameObject* list = Engine().Find("PopupCanvas/UIPopupLevels");
        const float canvasScale = Engine().Find("PopupCanvas")->GetComponent<engine::Canvas>()->scaleFactor;
        // Starts above any real text size, so the first label always replaces it.
        float smallest = 1e9f;
        for (const engine::Label* label : list->GetComponentsInChildren<engine::Label>()) {
            const float pixels = label->fontSize * canvasScale * label->gameObject().Rect().WorldScale().y;
            smallest = std::min(smallest, pixels / screen.pixelsPerDp);
        }
        return smallest;
    };
    // The reference is measured in the running game instead of being written down, so it follows
    // changes to the list's design.
    const float drawnFor = smallestTextDp(kScreens[0]);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Allows 2 % less than the reference: if the smallest text there is 12 dp, 11.76 dp still
        // passes.
        EXPECT_GE(smallestTextDp(screen), drawnFor * 0.98f);
    }
}

// A window whose size the test changes, as a player drags a desktop window's edge.
class ResizableDisplay : public engine::Display {
public:
    // The small headless display inside only supplies the renderer. The size comes from the
    // caller's variable, which is not owned and is read on every PixelSize call, so assigning to
    // that variable is all it takes to resize the window.
    ResizableDisplay(engine::Vector2* size, engine::Log& log) : inner_(8, 8, log), size_(size) {}
    engine::Renderer& GetRenderer() override { return inner_.GetRenderer(); }
    engine::Vector2 PixelSize() const override { return *size_; }
    void Present() override {}
    bool IsHeadless() const override { return true; }

private:
    engine::HeadlessDisplay inner_;
    engine::Vector2* size_;
};

TEST_F(ScreenShapesTest, AWindowThatChangesSizeIsLaidOutAgain) {
    engine::Vector2 size{540.0f, 960.0f};
    Options options;
    // Captures size by reference, which links the test's variable to the display the engine
    // creates.
    options.makeDisplay = [&size](engine::Log& log) { return std::make_unique<ResizableDisplay>(&size, log); };
    StartEngine(options);
    StartLevel(1, 0);
    const Rect tall = OnScreen("GameCanvas/GameRoot/BoardArea/GameBoard");
    const Rect tallHud = OnScreen("GameCanvas/GamePanel/OnHintButtonClick");
    EXPECT_GT(tallHud.y, tall.yMax()) << "the buttons are under the board";

    size = {1600.0f, 900.0f};
    // Gives the engine frames in which to notice the new size and lay the scene out again before
    // positions are read.
    RunFrames(2);
    const Rect wide = OnScreen("GameCanvas/GameRoot/BoardArea/GameBoard");
    const Rect wideHud = OnScreen("GameCanvas/GamePanel/OnHintButtonClick");
    EXPECT_GE(wideHud.x, wide.xMax()) << "the buttons are beside the board";
    EXPECT_GE(wide.x, 16.0f);
    EXPECT_LE(wide.yMax(), 900.0f);
    EXPECT_GT(wide.height, tall.height) << "the wider window gives the board more room";

    size = {540.0f, 960.0f};
    RunFrames(2);
    // Compares exactly, without a tolerance: the layout must depend on the current size alone,
    // with nothing left over from the wide window.
    EXPECT_EQ(OnScreen("GameCanvas/GameRoot/BoardArea/GameBoard"), tall);
    EXPECT_EQ(OnScreen("GameCanvas/GamePanel/OnHintButtonClick"), tallHud);
}

}  // namespace
