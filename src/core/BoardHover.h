#pragma once
// The hover control of free play: a pointer passing over the board (a mouse
// moving, pressed or not, or a finger dragging across it) slides each tile
// next to the gap that it comes onto, as speed solvers play. It follows the
// cells the pointer crosses, not the tiles' moving pictures, so a tile that
// has just slid away is never pushed back by the same sweep.

#include <map>
#include <optional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "levels/Vec2.h"

namespace tessaly {

class GameController;

class BoardHover : public engine::Component, public engine::PointerDownHandler, public engine::PointerMoveHandler {
public:
    // The board it slides; set by the scene.
    GameController* controller = nullptr;

    // A press is the pointer arriving on its cell.
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerMove(const engine::PointerEvent& event) override;

    // The board's cell under a screen position; none off the tiles.
    std::optional<Vec2> CellAt(engine::Vector2 screen) const;

private:
    // Where a pointer was last seen over the board.
    struct Trace {
        engine::Vector2 position;
        std::optional<Vec2> cell;
    };

    // The pointer is seen on the board at a position, not coming from a neighbouring cell.
    void Arrive(int pointer, engine::Vector2 position);
    // The pointer comes onto the cell: a tile there next to the gap slides.
    void Enter(std::optional<Vec2> cell);

    std::map<int, Trace> traces_;
};

}  // namespace tessaly
