// How long the game scene takes to load: built at once on the frame thread
// (how the game started before it had a loading screen), and behind the
// loading screen, with its files decoded on worker threads or one a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "app/GameScene.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/PlayerData.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() { return std::make_unique<engine::Engine>(bench::QuietParts(1080, 1920)); }

void BM_GameSceneBuiltAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine();
        engine->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
        state.ResumeTiming();
        engine->LoadScene(tessaly::kMainGameScene);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneBuiltAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames run (drawing nothing) until the scene has been activated.
void LoadInBackground(benchmark::State& state, engine::FilePreloader::Options options) {
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine();
        engine->SetDrawingFrames(false);
        engine->SetPreloadOptions(options);
        engine->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame, tessaly::MainGameFiles);
        state.ResumeTiming();
        auto load = engine->LoadSceneAsync(tessaly::kMainGameScene);
        while (!load->IsDone()) {
            engine->RunFrame();
            ++frames;
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_GameSceneBehindLoadingScreenThreads(benchmark::State& state) { LoadInBackground(state, {true, 2}); }
BENCHMARK(BM_GameSceneBehindLoadingScreenThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameSceneBehindLoadingScreenStepped(benchmark::State& state) { LoadInBackground(state, {false, 0}); }
BENCHMARK(BM_GameSceneBehindLoadingScreenStepped)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
