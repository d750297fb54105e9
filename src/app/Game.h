#pragma once
// Where the game meets the engine: its scenes, the first scene to show, and
// the fields it adds to automation dumps, all wired in one place.

#include "app/CommandLine.h"

namespace engine {
class Automation;
class Engine;
}  // namespace engine

namespace tessaly {

// Registers the game's scenes and dump fields, then loads the first scene.
void RegisterGame(engine::Engine& engine, const Options& options, engine::Automation& automation);

}  // namespace tessaly
