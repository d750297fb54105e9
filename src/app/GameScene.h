#pragma once
// The game scene "MainGame", wired in code: the managers, the board, the
// screens and the popups, with their references, colours and audio table.

#include <memory>
#include <vector>

#include "engine/FilePreloader.h"
#include "engine/GameObject.h"

namespace engine {
class Engine;
}

namespace tessaly {

inline constexpr const char* kMainGameScene = "MainGame";

// Builds the root objects of the game scene.
std::vector<std::unique_ptr<engine::GameObject>> BuildMainGame(engine::Engine& engine);
// The pictures and sounds BuildMainGame reads, for a background load to decode first.
std::vector<engine::PreloadJob> MainGameFiles(engine::Engine& engine);

}  // namespace tessaly
