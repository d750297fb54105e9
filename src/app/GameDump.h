#pragma once
// The game's fields of the automation dump: state, level, board, hint,
// events, popup, screens and sounds.

namespace engine {
class Automation;
}

namespace tessaly {

void AddGameDumpFields(engine::Automation& automation);

}  // namespace tessaly
