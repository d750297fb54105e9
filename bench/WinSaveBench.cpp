// What saving a won level costs on a real preferences file: the time per win
// and how many times the disk is asked to sync.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/SqlitePreferenceStore.h"
#include "levels/PlayerData.h"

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

}  // namespace
