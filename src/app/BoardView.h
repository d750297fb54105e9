#pragma once
// The board on screen: the wooden tray with its frame pieces, the tile grid,
// the whole-picture overlay with its own frame, the touch blocker and the
// confetti, wired into the board controller.

namespace engine {
class GameObject;
}

namespace tessaly {

class GameController;

void BuildBoardView(engine::GameObject& gameRoot, GameController& controller);

}  // namespace tessaly
