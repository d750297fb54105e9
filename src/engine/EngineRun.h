#pragma once
// Which run of the engine this is, for statics that live one run (RunScoped):
// a small header, so that holding such a static needs none of the engine.

#include <cstdint>

namespace engine {

// Counts engines made in this process; 0 while none runs. Per-run statics reset when it changes.
std::uint64_t EngineRunId();

}  // namespace engine
