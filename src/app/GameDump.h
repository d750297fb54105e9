#pragma once
// The game's fields of the automation dump: state, level, board, hint,
// events, popup, screens and sounds.

#include <functional>

namespace engine {
class Automation;
}

namespace tessaly {

// Each field is null while `sceneIsUp` says the game scene has not taken over yet.
void AddGameDumpFields(engine::Automation& automation, std::function<bool()> sceneIsUp);

}  // namespace tessaly
