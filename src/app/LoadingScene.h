#pragma once
// The scene the game starts in: the loading screen over the game's
// background, which loads the game scene behind it.

#include <memory>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Engine;
}

namespace tessaly {

inline constexpr const char* kLoadingScene = "Loading";

std::vector<std::unique_ptr<engine::GameObject>> BuildLoadingScene(engine::Engine& engine);

}  // namespace tessaly
