// Every word the game shows, measured on the real drawn screens of both
// themes: the colour of its letters against the colour under them, drawn once
// with every label and once without. Body text needs 4.5:1, large text 3:1
// (bold from 56 canvas units, regular from 72: 14 and 18 points on a phone).
// With TESSALY_CONTRAST_TABLE set to a file, the measured pairs are written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "services/RewardedVideos.h"
#include "support/Contrast.h"
#include "support/FramePixels.h"
#include "support/GameFixture.h"
#include "ui/ThemeChoice.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"

namespace {

using Popup = tessaly::UIPopupController::ShowPopup;
using test_support::Contrast;

// One measured word: where it is, its letters' colour and the worst colour under them.
struct Measured {
    std::string theme;
    std::string screen;
    std::string label;
    engine::Color ink;
    engine::Color under;
    double ratio = 0;
    double least = 0;
};

engine::Color ColorAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {bytes[at] / 255.0f, bytes[at + 1] / 255.0f, bytes[at + 2] / 255.0f, 1.0f};
}

int Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::abs(a[at] - b[at]) + std::abs(a[at + 1] - b[at + 1]) + std::abs(a[at + 2] - b[at + 2]);
}

std::string Hex(engine::Color color) {
    char text[8];
    auto byte = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

// Videos always ready, so that the buttons that play them are drawn as a player mostly sees them.
class ReadyVideos : public tessaly::RewardedVideos {
public:
    void ShowVideo(const std::string&, std::function<void()>, std::function<void()>) override {}
    bool IsVideoReady() const override { return true; }
};

class TextContrastTest : public test_support::GameFixture {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    void Launch(bool dark) {
        Options options;
        options.display = true;
        options.drawFrames = true;
        options.stored = [dark](engine::PreferenceStore& store) {
            store.SetString(tessaly::ThemeChoice::kKeyTheme, dark ? "dark" : "light");
        };
        StartEngine(options);
        theme_ = dark ? "dark" : "light";
        tessaly::RewardedVideos::Register(&videos_);
        // A record, so that level select shows a time on a played level.
        tessaly::PlayerData::Instance()->UpdateUserData(1, 0, 42.0f, 30);
    }
    tessaly::UIGameplayManager& Screens() { return *tessaly::UIGameplayManager::Instance(); }
    tessaly::UIPopupController& Popups() { return *tessaly::UIPopupController::Instance(); }
    const tessaly::LevelData& LevelOf(int mode, int id) {
        return tessaly::LevelManager::Instance()->LevelsOfMode(mode).at(id);
    }
    void Play(const tessaly::LevelData& level) {
        Screens().StartGame(level);
        RunSeconds(1.0f);
    }

    // The opacity a label is drawn with: its own, times that of every group above it.
    static float DrawnAlpha(const engine::Label& label) {
        float alpha = label.color.a;
        for (const engine::GameObject* object = &label.gameObject(); object; object = object->Parent()) {
            for (const engine::CanvasGroup* group : object->GetComponents<engine::CanvasGroup>())
                if (group->Enabled()) alpha *= group->alpha;
        }
        return alpha;
    }

    // The labels a player reads now: those of the top popup, or of the screen when none is open.
    std::vector<engine::Label*> ReadableLabels() {
        std::string popupPath;
        std::vector<std::string> popups;
        for (tessaly::UIPopupBase* popup : Engine().FindObjectsOfType<tessaly::UIPopupBase>()) {
            popups.push_back(popup->gameObject().Path() + "/");
            if (popup->IsOpen()) popupPath = popups.back();
        }
        std::vector<engine::Label*> labels;
        for (engine::Label* label : Engine().FindObjectsOfType<engine::Label>()) {
            if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
            // Faded or dimmed words (a button that cannot act now, a popup on its way) are not read.
            if (DrawnAlpha(*label) < 0.99f) continue;
            const std::string path = label->gameObject().Path();
            const bool onAPopup = std::any_of(popups.begin(), popups.end(),
                                              [&path](const std::string& root) { return path.starts_with(root); });
            if (popupPath.empty() ? onAPopup : !path.starts_with(popupPath)) continue;
            labels.push_back(label);
        }
        return labels;
    }

    // Draws the screen with and without its words, and measures each word's letters against what is under them.
    void Measure(const std::string& screen) {
        SCOPED_TRACE(theme_ + " theme, " + screen);
        const std::vector<engine::Label*> labels = ReadableLabels();
        ASSERT_FALSE(labels.empty());
        Engine().DrawWholeFrame();
        const std::vector<std::uint8_t> with = test_support::FramePixels(Engine());
        std::vector<engine::Label*> all = Engine().FindObjectsOfType<engine::Label>();
        for (engine::Label* label : all) label->SetEnabled(false);
        Engine().DrawWholeFrame();
        const std::vector<std::uint8_t> without = test_support::FramePixels(Engine());
        for (engine::Label* label : all) label->SetEnabled(true);
        ASSERT_EQ(with.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);

        for (const engine::Label* label : labels) MeasureOne(*label, screen, with, without);
    }

    void MeasureOne(const engine::Label& label, const std::string& screen, const std::vector<std::uint8_t>& with,
                    const std::vector<std::uint8_t>& without) {
        const engine::Rect rect = Engine().ScreenRectOf(label.gameObject());
        const int x0 = std::max(0, static_cast<int>(rect.x)), y0 = std::max(0, static_cast<int>(rect.y));
        const int x1 = std::min(kWidth, static_cast<int>(rect.xMax()) + 1);
        const int y1 = std::min(kHeight, static_cast<int>(rect.yMax()) + 1);
        // The letters' pixels: where the frame with words differs from the one without.
        std::vector<std::size_t> letters;
        std::size_t core = 0;
        int strongest = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                const int difference = Difference(with, without, at);
                if (difference < 24) continue;
                letters.push_back(at);
                if (difference > strongest) strongest = difference, core = at;
            }
        }
        if (letters.size() < 20) return;  // scrolled out of its list, or off the screen
        // The letters' colour where they cover a pixel whole; the worst of what is under them.
        const engine::Color ink = ColorAt(with, core);
        std::vector<std::pair<double, engine::Color>> ratios;
        for (std::size_t at : letters) ratios.emplace_back(Contrast(ink, ColorAt(without, at)), ColorAt(without, at));
        std::sort(ratios.begin(), ratios.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // A twentieth of the pixels may sit on the very edge of a shape below (a pill's rim).
        const auto& worst = ratios[ratios.size() / 20];
        const float size = label.heightFraction > 0
                               ? rect.height / Engine().ScreenSize().y * kHeight * label.heightFraction
                               : label.fontSize;
        const bool large = label.style == engine::FontStyle::Bold ? size >= 56.0f : size >= 72.0f;
        const Measured measured{
            theme_,      screen,           label.gameObject().Path() + " \"" + label.Text() + "\"", ink, worst.second,
            worst.first, large ? 3.0 : 4.5};
        EXPECT_GE(measured.ratio, measured.least) << measured.label << ": " << Hex(ink) << " on " << Hex(worst.second);
        table_.push_back(measured);
    }

    void TearDown() override {
        tessaly::RewardedVideos::Register(nullptr);
        const char* file = std::getenv("TESSALY_CONTRAST_TABLE");
        if (!file || table_.empty()) return;
        std::ofstream out(file, std::ios::app);
        for (const Measured& m : table_) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", m.ratio);
            out << "| " << m.theme << " | " << m.screen << " | " << m.label << " | " << Hex(m.ink) << " | "
                << Hex(m.under) << " | " << ratio << " | " << m.least << " |\n";
        }
    }

    // Every screen, in the order a player meets them.
    void MeasureEveryScreen() {
        RunSeconds(1.0f);
        Measure("main menu");
        Screens().OpenSelectLevelPopup(1);
        RunSeconds(1.0f);
        Measure("level select");
        Popups().GetPopup(Popup::Levels)->HidePopup(true);
        RunSeconds(1.0f);
        for (const auto& [popup, name] : {std::pair{Popup::Settings, "settings"}, std::pair{Popup::Tutorial, "help"}}) {
            Popups().DoShowPopup(popup, true);
            RunSeconds(1.0f);
            Measure(name);
            Popups().GetPopup(popup)->HidePopup(true);
            RunSeconds(1.0f);
        }
        PressKey("Escape");
        RunSeconds(1.0f);
        Measure("quit question");
        PressKey("Escape");
        RunSeconds(1.0f);

        Play(LevelOf(1, 3));  // timed
        Measure("timed level");
        Controller().ActiveHint();
        RunSeconds(0.5f);
        Measure("timed level with a hint");
        tessaly::LevelData lost = LevelOf(1, 3);
        lost.time = 1;
        Screens().ToMainMenu();
        RunSeconds(1.0f);
        Play(lost);
        RunSeconds(1.5f);
        Measure("lose popup");
        TapOn("PopupCanvas/UIPopupLose/Content/OnMenuButtonClick");
        RunSeconds(1.5f);

        Play(LevelOf(2, 1));  // numbers on a picture
        Measure("picture level");
        Win();
        RunSeconds(4.0f);
        Measure("win popup");
    }

    // One move from solved, then that move.
    void Win() {
        auto& controller = Controller();
        controller.Reset();
        controller.CreatePuzzle();
        Arrange({tessaly::Vec2(controller.puzzleSize.x - 2, controller.puzzleSize.y - 1)});
        RunFrames(1);
        TapTile(controller.puzzleSize.x * controller.puzzleSize.y - 1);
        RunFrames(9);
    }

    std::string theme_;
    std::vector<Measured> table_;
    ReadyVideos videos_;
};

TEST_F(TextContrastTest, EveryWordReadsOnWhatItStandsOnInTheLightTheme) {
    Launch(false);
    MeasureEveryScreen();
}

TEST_F(TextContrastTest, EveryWordReadsOnWhatItStandsOnInTheDarkTheme) {
    Launch(true);
    MeasureEveryScreen();
}

}  // namespace
