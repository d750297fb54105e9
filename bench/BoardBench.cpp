// How long the heavy board operations take on the largest board (14 x 14):
// the instant shuffle, cutting the picture, and one frame of play drawn headless.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScene.h"
#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "ui/UIGameplayManager.h"

namespace {

// The first-run flag is stored before the preferences move into the parts, since the local pointer
// is empty after the move. Without a display the engine keeps its default display factory. The
// scene is registered before it is loaded, and one frame is run so start-up work does not fall
// into the measurements.
std::unique_ptr<engine::Engine> MakeGame(bool display) {
    engine::EngineParts parts;
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);
    parts.preferences = std::move(preferences);
    parts.resourceRoot = TESSALY_BENCH_RESOURCES;
    parts.echoLog = false;
    if (display) {
        parts.makeDisplay = [](engine::Log& log) { return std::make_unique<engine::HeadlessDisplay>(1080, 1920, log); };
    }
    auto game = std::make_unique<engine::Engine>(std::move(parts));
    game->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
    game->LoadScene(tessaly::kMainGameScene);
    game->RunFrame();
    return game;
}

// Takes the last entry of the mode's list, so it is the largest level only while the levels are
// listed by growing size. The list must not be empty, because back() needs an element.
const tessaly::LevelData& LargestLevel(int mode) {
    return tessaly::LevelManager::Instance()->LevelsOfMode(mode).back();
}

void BM_InstantShuffle14x14(benchmark::State& state) {
    auto game = MakeGame(false);
    tessaly::GameController& controller = *tessaly::GameController::Instance();
    controller.useImage = false;
    controller.puzzleSize = tessaly::Vec2(14, 14);
    // Worked out once before the loop, so every iteration makes the same number of moves and the
    // counter below describes each of them.
    const int moves = tessaly::GameController::GetShuffleCount(LargestLevel(1));
    for (auto _ : state) {
        // Rebuilding the puzzle stays off the clock. It is done for every iteration so that each
        // shuffle starts from a newly created board, not from the previous shuffle's result.
        state.PauseTiming();
        controller.Reset();
        controller.CreatePuzzle();
        state.ResumeTiming();
        controller.DoShufflePuzzleImmediately(moves);
        benchmark::DoNotOptimize(controller.board);
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_InstantShuffle14x14)->Unit(benchmark::kMicrosecond);

void BM_SliceImage14x14(benchmark::State& state) {
    auto game = MakeGame(true);
    tessaly::GameController& controller = *tessaly::GameController::Instance();
    controller.puzzleSize = tessaly::Vec2(14, 14);
    for (auto _ : state) {
        // Handing the result to DoNotOptimize keeps the compiler from dropping the slicing as
        // unused work.
        benchmark::DoNotOptimize(controller.SliceImage("1a"));
    }
}
BENCHMARK(BM_SliceImage14x14)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    auto game = MakeGame(true);
    const auto& levels = tessaly::LevelManager::Instance()->LevelsOfMode(2);
    tessaly::UIGameplayManager::Instance()->StartGame(levels.at(static_cast<std::size_t>(state.range(0))));
    for (int i = 0; i < 40; ++i) game->RunFrame();  // past the shuffle pause, into play
    for (auto _ : state) game->RunFrame();
    // Reports 1 if the game is in play after the last frame and 0 otherwise, so a run that
    // measured some other state shows in the results.
    state.counters["playing"] = tessaly::GameState::Get() == tessaly::State::Play;
}
// Mode-2 levels 0 (3 x 3 numbers on a picture) and 59 (14 x 14).
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
