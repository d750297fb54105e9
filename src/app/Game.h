#pragma once
// Where the game meets the engine: its scenes, the first scene to show, and
// the fields it adds to automation dumps, all wired in one place.

#include <string>

#include "app/CommandLine.h"

namespace engine {
class Automation;
class Engine;
}  // namespace engine

namespace tessaly {

// Registers the game's scenes and dump fields, then loads the first scene.
// Returns why the command line's level cannot be started, or "".
std::string RegisterGame(engine::Engine& engine, const Options& options, engine::Automation& automation);

}  // namespace tessaly
