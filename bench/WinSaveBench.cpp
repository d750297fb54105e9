// What saving costs on a real preferences file: a won level, and a move of a
// level in progress (kept for the next launch); the time of each and how many
// times the disk is asked to sync.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "core/GameController.h"
#include "core/SavedAttempt.h"
#include "engine/Engine.h"
#include "engine/SqlitePreferenceStore.h"
#include "levels/LevelManager.h"
#include "levels/PlayerData.h"
#include "ui/UIGameplayManager.h"

namespace {

std::atomic<long long> syncCount{0};

}  // namespace

// The game's SQLite library syncs through these; defining them here counts
// every call before passing it on to the C library's own.
extern "C" int fdatasync(int fd) {
    ++syncCount;
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

extern "C" int fsync(int fd) {
    ++syncCount;
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

// Wins the 60 levels of mode 1 over and over on a fresh preferences file, each
// time with a new best, saving as a won level does; reports the syncs and the
// time per win.
void BM_SaveAWin(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-win-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    long long syncsBefore = 0;
    {
        engine::EngineParts parts;
        engine::Log log;
        log.SetEcho(false);
        parts.preferences = std::make_unique<engine::SqlitePreferenceStore>(folder / "prefs.sqlite", log);
        parts.echoLog = false;
        engine::Engine game(std::move(parts));
        tessaly::PlayerData* player = tessaly::PlayerData::Instance();
        player->InitData();

        int level = 0;
        syncsBefore = syncCount;
        for (auto _ : state) {
            // Every win beats the last, so every save really changes the stored records.
            player->UpdateUserData(1, level % 60, 5000.0f - 0.5f * static_cast<float>(level), 100000 - level);
            ++level;
        }
    }
    // The syncs of closing (the last checkpoint) count too: they are part of what the wins cost.
    state.counters["syncs_per_win"] =
        benchmark::Counter(static_cast<double>(syncCount - syncsBefore), benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAWin)->Unit(benchmark::kMillisecond)->Iterations(2000);

// A move on the largest board (14 x 14, the longest text to save) as the game
// makes it: the board changes, the attempt counts the move and its listeners
// hear of it, the level in progress among them. On a real preferences file
// (argument 1) every move is saved there; on memory (0) the same work without
// the file, so the difference is what the save costs.
void BM_MoveOfALevelInProgress(benchmark::State& state) {
    const bool onFile = state.range(0) == 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-move-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    long long syncsBefore = 0;
    {
        engine::EngineParts parts = bench::QuietParts();
        engine::Log log;
        log.SetEcho(false);
        if (onFile) {
            auto store = std::make_unique<engine::SqlitePreferenceStore>(folder / "prefs.sqlite", log);
            store->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);
            parts.preferences = std::move(store);
        }
        engine::Engine game(std::move(parts));
        game.RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
        game.LoadScene(tessaly::kMainGameScene);
        game.RunFrame();
        tessaly::UIGameplayManager::Instance()->StartGame(tessaly::LevelManager::Instance()->LevelsOfMode(1).back());
        tessaly::GameController& controller = *tessaly::GameController::Instance();

        syncsBefore = syncCount;
        // A slide of the board, then the news of a move, which the level in progress is saved on.
        for (auto _ : state) {
            controller.SlideCellImmediately(controller.board.LegalMoves().front());
            controller.news.moved.Emit({{}, controller.attempt.currentMoves, controller.attempt.tileSlides});
        }
        if (!game.Preferences().HasKey(tessaly::SavedAttempt::kKey))
            state.SkipWithError("no level in progress was saved");
    }
    state.counters["syncs_per_move"] =
        benchmark::Counter(static_cast<double>(syncCount - syncsBefore), benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MoveOfALevelInProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
