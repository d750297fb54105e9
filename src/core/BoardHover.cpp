#include "core/BoardHover.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace tessaly {

namespace {
// Steps per cell side along a pointer's path, so that no cell it crosses is missed.
constexpr float kStepsPerCell = 4.0f;
// Farther than this many cells between two movements is no sweep: the pointer came back from elsewhere.
constexpr float kJumpCells = 2.0f;
}  // namespace

std::optional<Vec2> BoardHover::CellAt(engine::Vector2 screen) const {
    if (!controller || !controller->puzzleGrid) return std::nullopt;
    const Board& board = controller->board;
    if (board.Columns() <= 0 || board.Rows() <= 0) return std::nullopt;
    const engine::Rect grid = engine().ScreenRectOf(controller->puzzleGrid->Owner());
    if (grid.width <= 0.0f || grid.height <= 0.0f) return std::nullopt;
    const int column = static_cast<int>(std::floor((screen.x - grid.x) / grid.width * board.Columns()));
    const int row = static_cast<int>(std::floor((screen.y - grid.y) / grid.height * board.Rows()));
    if (column < 0 || row < 0 || column >= board.Columns() || row >= board.Rows()) return std::nullopt;
    return Vec2(column, row);
}

void BoardHover::OnPointerDown(const engine::PointerEvent& event) {
    if (controller && controller->HoverSlides()) Arrive(event.pointerId, event.position);
}

void BoardHover::OnPointerMove(const engine::PointerEvent& event) {
    if (!controller || !controller->HoverSlides()) {
        traces_.clear();
        return;
    }
    const auto found = traces_.find(event.pointerId);
    const engine::Rect grid = engine().ScreenRectOf(controller->puzzleGrid->Owner());
    const float cellSide = std::max(1.0f, std::min(grid.width / std::max(1, controller->board.Columns()),
                                                   grid.height / std::max(1, controller->board.Rows())));
    // A pointer first seen here, or far from where it was (it left the board and came back
    // elsewhere), arrives on its cell; it did not sweep the board in between.
    if (found == traces_.end() || (event.position - found->second.position).Magnitude() > kJumpCells * cellSide) {
        Arrive(event.pointerId, event.position);
        return;
    }
    // Walks the path from where the pointer was, cell by cell.
    Trace& trace = found->second;
    const engine::Vector2 path = event.position - trace.position;
    const int steps = std::max(1, static_cast<int>(std::ceil(path.Magnitude() / cellSide * kStepsPerCell)));
    for (int step = 1; step <= steps; ++step) {
        const std::optional<Vec2> cell =
            CellAt(trace.position + path * (static_cast<float>(step) / static_cast<float>(steps)));
        if (cell == trace.cell) continue;
        trace.cell = cell;
        Enter(cell);
    }
    trace.position = event.position;
}

void BoardHover::Arrive(int pointer, engine::Vector2 position) {
    const std::optional<Vec2> cell = CellAt(position);
    traces_[pointer] = {position, cell};
    Enter(cell);
}

void BoardHover::Enter(std::optional<Vec2> cell) {
    if (!cell) return;
    const Board& board = controller->board;
    if (board.At(*cell) == Board::kGap || !board.IsNextToGap(*cell)) return;
    controller->RequestSlide(*cell, TileController::kMoveSpeed);
}

}  // namespace tessaly
