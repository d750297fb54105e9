// What the frames of a popup cost over the 14 x 14 board, headless at the full
// 1080 x 1920 canvas: the settings popup sliding in while the screen dims, the
// popup sliding out, and the frame that turns the whole game to the other
// theme under it, and the win confetti over them. Compare each with BM_BareSdlFrame14x14 from the same run.

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/LevelManager.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupSettings.h"

namespace {

// A 60 Hz frame's worth of the slides the popups make.
constexpr int kSlideFrames = 39;

// The game on the last numbered level (14 x 14), past its shuffle and entrance.
std::unique_ptr<engine::Engine> GameOnBigBoard() {
    auto game = bench::MakeGame(true);
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(1);
    tessaly::UIGameplayManager::Instance()->StartGame(levels.back());
    for (int i = 0; i < 180; ++i) game->RunFrame();
    return game;
}

tessaly::UIPopupController& Popups() { return *tessaly::UIPopupController::Instance(); }

void OpenSettings() { Popups().DoShowPopup(tessaly::UIPopupController::ShowPopup::Settings, true); }

void CloseSettings() { Popups().DoHidePopup(tessaly::UIPopupController::ShowPopup::Settings, true); }

// Runs untimed frames until the popup and the dim have settled.
void Settle(benchmark::State& state, engine::Engine& game) {
    state.PauseTiming();
    for (int i = 0; i < 90; ++i) game.RunFrame();
    state.ResumeTiming();
}

// Each timed frame is one of the opening slide, with the dim fading in under it.
void BM_PopupOpeningSlideFrame14x14(benchmark::State& state) {
    auto game = GameOnBigBoard();
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0) OpenSettings();
        game->RunFrame();
        if (++frame < kSlideFrames) continue;
        frame = 0;
        state.PauseTiming();
        CloseSettings();
        state.ResumeTiming();
        Settle(state, *game);
    }
}
BENCHMARK(BM_PopupOpeningSlideFrame14x14)->Unit(benchmark::kMillisecond);

// Each timed frame is one of the closing slide, over the dimmed board.
void BM_PopupClosingSlideFrame14x14(benchmark::State& state) {
    auto game = GameOnBigBoard();
    OpenSettings();
    for (int i = 0; i < 90; ++i) game->RunFrame();
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0) CloseSettings();
        game->RunFrame();
        if (++frame < kSlideFrames) continue;
        frame = 0;
        state.PauseTiming();
        OpenSettings();
        state.ResumeTiming();
        Settle(state, *game);
    }
}
BENCHMARK(BM_PopupClosingSlideFrame14x14)->Unit(benchmark::kMillisecond);

// Each timed frame is the one that follows the dark theme switch, flipped
// from the open settings popup, light and dark by turns.
void BM_ThemeChangeFrame14x14(benchmark::State& state) {
    auto game = GameOnBigBoard();
    OpenSettings();
    for (int i = 0; i < 90; ++i) game->RunFrame();
    auto* settings = Popups().GetPopup<tessaly::UIPopupSettings>(tessaly::UIPopupController::ShowPopup::Settings);
    engine::Toggle& dark = *settings->darkThemeToggle;
    for (auto _ : state) {
        dark.SetIsOn(!dark.IsOn());
        game->RunFrame();
        // The frames after it are still ones, not part of the change.
        Settle(state, *game);
    }
}
BENCHMARK(BM_ThemeChangeFrame14x14)->Unit(benchmark::kMillisecond);

// The win confetti falling over the dimmed 14 x 14 board and an open popup,
// thrown again whenever it has settled.
void BM_ConfettiOverPopupFrame14x14(benchmark::State& state) {
    auto game = GameOnBigBoard();
    OpenSettings();
    for (int i = 0; i < 90; ++i) game->RunFrame();
    for (auto _ : state) {
        bench::KeepConfettiFalling();
        game->RunFrame();
    }
}
BENCHMARK(BM_ConfettiOverPopupFrame14x14)->Unit(benchmark::kMillisecond);

}  // namespace
