// How long an automation dump takes as the preference store grows: the dump
// lists every stored key, and must stay linear in their number.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"

namespace {

void BM_DumpWithManyPreferences(benchmark::State& state) {
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    for (int index = 0; index < state.range(0); ++index) preferences->SetInt("key" + std::to_string(index), index);
    engine::EngineParts parts;
    parts.preferences = std::move(preferences);
    parts.echoLog = false;
    engine::Engine game(std::move(parts));
    std::ostringstream output;
    std::ostringstream errors;
    engine::Automation automation(game, output, errors);
    for (auto _ : state) benchmark::DoNotOptimize(automation.Dump());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpWithManyPreferences)
    ->RangeMultiplier(10)
    ->Range(2000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
