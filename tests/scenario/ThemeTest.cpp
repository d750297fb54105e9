// The dark theme: the settings switch keeps the choice and repaints what is
// drawn at once (frames drawn in part still match whole ones), the stored
// choice or else the desktop decides at start, things made later (tiles) come
// in the theme's colours, and words keep their contrast in the dark palette.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Theme.h"
#include "core/TileController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/Contrast.h"
#include "support/FramePixels.h"
#include "support/GameFixture.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/ThemeChoice.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupSettings.h"

namespace {

namespace theme = tessaly::theme;
using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::Contrast;
using test_support::GameFixture;
using test_support::Over;
using test_support::ScopedEnvironmentVariable;

// The scene path from the canvas down, as TapOn takes it; renaming an object on the way breaks the
// tests that tap the switch.
constexpr const char* kSwitch = "PopupCanvas/UIPopupSettings/Content/DarkThemeRow/DarkThemeToggle";

// Bytes of an RGB colour as the renderer writes them.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Adding 0.5 before the cut rounds to the nearest byte, so 0.5 becomes 128. The rounding has to
// agree with the renderer's or exact pixel comparisons fail by one. Alpha is dropped, and channels
// are expected between 0 and 1.
Rgb BytesOf(engine::Color color) {
    auto byte = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b)};
}
// GoogleTest finds this by its name and argument type, so it must stay in Rgb's namespace. A
// failed comparison then shows the channels as numbers.
void PrintTo(const Rgb& rgb, std::ostream* out) { *out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")"; }

// There is no SetUp here: the theme is decided at start, so each test first arranges the stored
// choice and the desktop and then calls StartDrawing itself.
class ThemeTest : public GameFixture {
protected:
    // Without an argument no choice is stored at all, which is a different case from storing
    // "light". Display and frame drawing are both switched on because the tests read pixels back.
    void StartDrawing(std::optional<std::string> stored = std::nullopt) {
        Options options;
        options.display = true;
        options.drawFrames = true;
        if (stored) {
            // The lambda holds its own copy of the text, so it does not depend on how long the
            // parameter lives.
            options.stored = [value = *stored](engine::PreferenceStore& store) {
                store.SetString(tessaly::ThemeChoice::kKeyTheme, value);
            };
        }
        StartEngine(options);
    }

    tessaly::UIPopupSettings& Settings() {
        return *tessaly::UIPopupController::Instance()->GetPopup<tessaly::UIPopupSettings>(Popup::Settings);
    }

    // The drawn pixel at (x, y) of the frame so far.
    Rgb PixelAt(int x, int y) {
        const std::vector<std::uint8_t> bytes = test_support::FramePixels(Engine());
        // Rows run from the top, 1080 pixels wide with four bytes each: (8, 8) starts at (8 * 1080
        // + 8) * 4 = 34592. The fourth byte is not read. Nothing checks the range, so x must stay
        // below 1080.
        const std::size_t at = (static_cast<std::size_t>(y) * 1080u + static_cast<std::size_t>(x)) * 4u;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
    // The menu's background, in the screen's top-left corner, clear of every card and button.
    Rgb Background() { return PixelAt(8, 8); }

    // Zero means that the picture built up from partial frames equals one drawn from scratch.
    int DifferenceFromWholeRedraw() { return test_support::DifferenceFromWholeRedraw(Engine()); }

    void OpenSettings() {
        TapOn("GameCanvas/MainMenu/OnSettingButtonClick");
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(tessaly::UIPopupController::Instance()->showPopup, Popup::Settings);
        RunSeconds(0.7f);
    }
    void CloseSettings() {
        TapOn("PopupCanvas/UIPopupSettings/Content/OnCloseButtonClick");
        // Time for the popup and the panel behind it to go, so that Background() reads the page
        // itself.
        RunSeconds(1.2f);
    }
    // The result of Find is used unchecked, so the tagline must exist under this path.
    engine::Label& MenuTagline() {
        return *Engine().Find("GameCanvas/MainMenu/Tagline")->GetComponent<engine::Label>();
    }
};

TEST_F(ThemeTest, TheSwitchKeepsTheChoiceAndRepaintsEverythingDrawn) {
    StartDrawing();
    RunSeconds(0.3f);
    EXPECT_EQ(Background(), BytesOf(theme::kBackground.light));
    OpenSettings();
    EXPECT_FALSE(Settings().darkThemeToggle->IsOn());
    EXPECT_FALSE(Engine().Preferences().HasKey(tessaly::ThemeChoice::kKeyTheme)) << "showing the switch is no choice";

    TapOn(kSwitch);
    EXPECT_TRUE(Settings().darkThemeToggle->IsOn());
    EXPECT_EQ(Engine().Preferences().GetString(tessaly::ThemeChoice::kKeyTheme), "dark");
    // The tap changes the colours; one more frame is needed to draw them before the comparison
    // means anything.
    RunFrames(1);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0) << "the frames drawn in part missed a recoloured call";
    EXPECT_EQ(Settings().darkThemeToggle->gameObject().GetComponent<engine::Image>()->color.r, theme::kAccent.dark.r)
        << "the switch's track shows on in the night accent";
    CloseSettings();
    EXPECT_EQ(Background(), BytesOf(theme::kBackground.dark));
    // Colours held by objects are compared as they are; only drawn pixels go through BytesOf.
    EXPECT_EQ(MenuTagline().color, theme::kInkSoft.dark);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0);

    // A level begun now has its background and tiles in the dark colours.
    StartLevel(1, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(Background(), BytesOf(theme::kBackgroundPlay.dark));
    // The pointer is kept past the switch back to light, so the later check shows that this very
    // tile was recoloured and not replaced by a new one.
    const auto* face = Tile(1).normalPuzzle->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color, theme::kTileFace.dark);

    // Back to light from the game's own settings button: everything as it was.
    TapOn("GameCanvas/GamePanel/OnSettingButtonClick");
    RunSeconds(0.7f);
    TapOn(kSwitch);
    // Going back stores "light" and does not remove the key, so the desktop does not take over
    // again at the next start.
    EXPECT_EQ(Engine().Preferences().GetString(tessaly::ThemeChoice::kKeyTheme), "light");
    CloseSettings();
    EXPECT_EQ(Background(), BytesOf(theme::kBackgroundPlay.light));
    EXPECT_EQ(face->color, theme::kTileFace.light);
    // The menu's tagline follows although the switch was flipped from within a level.
    EXPECT_EQ(MenuTagline().color, theme::kInkSoft.light);
    EXPECT_EQ(DifferenceFromWholeRedraw(), 0);
}

TEST_F(ThemeTest, AStoredChoiceDecidesAtStartOverTheDesktop) {
    // Set before the engine starts, as the theme is chosen then. The desktop says dark and the
    // store says light, so only the stored choice can explain a light background.
    const ScopedEnvironmentVariable desktop("GTK_THEME", "Adwaita:dark");
    StartDrawing("light");
    RunSeconds(0.3f);
    EXPECT_EQ(Background(), BytesOf(theme::kBackground.light));
}

TEST_F(ThemeTest, ADarkChoiceStartsDarkWithTheSwitchOn) {
    StartDrawing("dark");
    RunSeconds(0.3f);
    EXPECT_EQ(Background(), BytesOf(theme::kBackground.dark));
    EXPECT_EQ(MenuTagline().color, theme::kInkSoft.dark);
    OpenSettings();
    EXPECT_TRUE(Settings().darkThemeToggle->IsOn());
}

TEST_F(ThemeTest, WithoutAChoiceTheDesktopDecides) {
    const ScopedEnvironmentVariable desktop("GTK_THEME", "Adwaita:dark");
    // Nothing is stored, which leaves the desktop's dark setting as the only source for what
    // follows.
    StartDrawing();
    RunSeconds(0.3f);
    EXPECT_EQ(Background(), BytesOf(theme::kBackground.dark));
    OpenSettings();
    EXPECT_TRUE(Settings().darkThemeToggle->IsOn());
    // Showing the switch in its on position and closing the popup must not write the desktop's
    // theme down as the player's choice.
    CloseSettings();
    EXPECT_FALSE(Engine().Preferences().HasKey(tessaly::ThemeChoice::kKeyTheme))
        << "the desktop's preference stays followed until the player chooses";
}

// Every pair of words and what they stand on, in the dark palette: body text
// needs 4.5:1; the bold captions of coloured buttons are large text, 3:1.
TEST(DarkPaletteTest, WordsKeepTheirContrastOnWhatTheyStandOn) {
    // These are plain constants, so the test needs neither an engine nor the fixture.
    const engine::Color background = theme::kBackground.dark;
    const engine::Color play = theme::kBackgroundPlay.dark;
    const engine::Color surface = theme::kSurface.dark;
    // The ink is a whole swatch, of which the loop takes the dark half; the ground is already a
    // dark colour. Contrast is measured against an opaque ground, so translucent tints are first
    // laid on their base with Over: an alpha of 0.08 leaves 92 percent of the surface showing.
    const struct {
        const char* where;
        theme::Swatch ink;
        engine::Color under;
        double least;
    } pairs[] = {
        {"ink on the menu", theme::kInk, background, 4.5},
        {"ink in play", theme::kInk, play, 4.5},
        {"ink on the hardest levels", theme::kInk, theme::kBackgroundDeep.dark, 4.5},
        {"ink on cards and popups", theme::kInk, surface, 4.5},
        {"ink on a pale button", theme::kInk, background, 4.5},
        {"ink on a locked level", theme::kInkSoft, theme::kSurfaceSunk.dark, 4.5},
        {"soft ink on the menu", theme::kInkSoft, background, 4.5},
        {"soft ink in play", theme::kInkSoft, play, 4.5},
        {"soft ink on cards", theme::kInkSoft, surface, 4.5},
        {"soft ink on a settings row", theme::kInkSoft, Over(theme::kAccent.dark.WithAlpha(0.08f), surface), 4.5},
        {"the HUD's moves pill", theme::kInkSoft, Over(theme::kSlate.dark.WithAlpha(0.08f), play), 4.5},
        {"a mode card's next level", theme::kAccentInk, surface, 4.5},
        {"the win popup's best time", theme::kAccentInk, Over(theme::kAccentInk.dark.WithAlpha(0.1f), surface), 4.5},
        {"the win popup's time", theme::kAccentWarmInk, Over(theme::kAccentWarmInk.dark.WithAlpha(0.1f), surface), 4.5},
        {"the time left", theme::kAccentWarmInk, play, 4.5},
        {"the picture-only card", theme::kAccentRoseInk, surface, 4.5},
        {"the HUD's mode button", theme::kAccentDark, Over(theme::kAccent.dark.WithAlpha(0.12f), play), 4.5},
        {"policy headings", theme::kAccentDark, surface, 4.5},
        {"the lettered title", theme::kSlate, background, 4.5},
        {"tags on level buttons", theme::kWhite, theme::kBadge.dark, 4.5},
        {"the hint button", theme::kOnGold, theme::kGold.dark, 4.5},
        {"teal buttons", theme::kWhite, theme::kAccent.dark, 3.0},
        {"orange buttons", theme::kWhite, theme::kAccentWarm.dark, 3.0},
        {"rose buttons", theme::kWhite, theme::kAccentRose.dark, 3.0},
        {"the loading emblem's numbers", theme::kTileNumberHome, theme::kTileFace.dark, 3.0},
        {"numbered tiles", theme::kTileNumber, theme::kTileFace.dark, 4.5},
    };
    for (const auto& pair : pairs) {
        // An expectation and not an assertion, so one run reports every pair that falls short, by
        // name.
        EXPECT_GE(Contrast(pair.ink.dark, pair.under), pair.least) << pair.where;
    }
}

}  // namespace
