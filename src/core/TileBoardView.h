#pragma once
// The board on screen: the tiles by number, each in its cell. It shows moves
// the play model has already made (animated or placed at once), and passes a
// tile's taps and slides on to whoever plays the board. A tile keeps its own
// cell; the view moves it on with every move it shows.

#include <vector>

#include "core/Board.h"
#include "engine/Math.h"
#include "levels/Vec2.h"

namespace engine {
class GameObject;
}

namespace tessaly {

class TileController;

// What the tiles' input asks of whoever plays the board.
class TileInput {
public:
    virtual ~TileInput() = default;
    // A player's tap or drag on the cell.
    virtual bool RequestSlide(Vec2 cell, float speed) = 0;
    // A slide of the tile in the cell outside the player's moves, animated.
    virtual bool SlideCell(Vec2 cell, float speed) = 0;
    // The same slide of a tile next to the gap, placed at once.
    virtual bool SlideCellImmediately(Vec2 cell) = 0;
    // Whether a move asked for while a slide is on its way is made (free play) or refused.
    virtual bool TakesMovesWhileSliding() const { return false; }
    // Whether the pointer passing over the board slides tiles (then taps and drags of tiles give way).
    virtual bool HoverSlides() const { return false; }
};

class TileBoardView {
public:
    // The board the tiles stand on, and whoever plays it; set once, before any tile.
    void Connect(const Board& board, TileInput& input);
    const Board& GetBoard() const { return *board_; }

    // No tiles (their objects are destroyed by whoever made them).
    void Clear();
    // The next tile in solved order (tile 1 first), standing in its home cell; the last
    // one made is kept for the gap and never moves.
    void Add(engine::GameObject& object, TileController* tile);
    // The side of one cell, in the units of the tile grid.
    void SetCellSize(float size) { cellSize_ = size; }
    float CellSize() const { return cellSize_; }

    // The tiles in creation order (= by number); a tile object without its component has none.
    const std::vector<engine::GameObject*>& Objects() const { return objects_; }
    const std::vector<TileController*>& Tiles() const { return tiles_; }
    // The tile standing in the cell (null for the gap).
    TileController* TileAt(Vec2 cell) const;
    // The tile of a number (null when there is none).
    TileController* TileOf(int number) const;
    // A tile for every cell of the board.
    bool HasAllTiles() const { return tiles_.size() == static_cast<std::size_t>(board_->CellCount()); }

    // Animates a finished move: each tile it pushed slides one cell, at the speed.
    void Show(const Move& move, float speed);
    // Animates a move taken back: its tiles slide home at the speed.
    void ShowUndo(const Move& move, float speed);
    // Puts a finished move's tiles one cell on at once.
    void Place(const Move& move);
    // Puts a move taken back's tiles home at once.
    void PlaceUndo(const Move& move);
    // Ends every slide still on its way: the tiles stand in their cells, and the board is free.
    void FinishSlides();
    // Puts every tile where the board has it, at once (a board taken up from a save).
    void Place(const Board& board, const std::vector<engine::Vector2>& cellPositions);
    // Colours every tile by whether it stands in its place.
    void CheckAllCorrectPositions();
    // A slide (one tile, or a pushed line) is on its way: the board takes no other until it arrives.
    bool IsSliding() const { return sliding_; }
    void SetSliding(bool sliding) { sliding_ = sliding; }
    // Whether the board takes no move now: a slide is on its way and the attempt waits for it.
    bool Busy() const { return sliding_ && !(input_ && input_->TakesMovesWhileSliding()); }
    bool TakesMovesWhileSliding() const { return input_ && input_->TakesMovesWhileSliding(); }
    bool HoverSlides() const { return input_ && input_->HoverSlides(); }
    // One drag at a time on the whole board.
    bool IsDragging() const { return dragging_; }
    void SetDragging(bool dragging) { dragging_ = dragging; }

    // A tile's own input, passed on.
    bool Tapped(const TileController& tile);
    bool Slide(const TileController& tile, float speed);
    bool SlideImmediately(const TileController& tile);

private:
    const Board* board_ = nullptr;
    TileInput* input_ = nullptr;
    std::vector<engine::GameObject*> objects_;
    std::vector<TileController*> tiles_;
    float cellSize_ = 0.0f;
    bool sliding_ = false;
    bool dragging_ = false;
};

}  // namespace tessaly
