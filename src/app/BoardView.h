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
// The win confetti, on the top canvas so it flies over the result popup.
void BuildConfetti(engine::GameObject& canvas, GameController& controller);

}  // namespace tessaly
