#pragma once
// One puzzle tile: shows its face (a number, a picture piece, or both), turns
// taps and drags into slides, animates them and reports whether it is home.
// Tiles never swap: a tile moves only into the gap, and a tap on a tile in
// line with the gap pushes the whole line between them as one move.

#include "core/Board.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "levels/Vec2.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace tessaly {

class TileBoardView;

enum class TileType { Classic = 0, NumberPics = 1, Picture = 2 };

class TileController : public engine::Component,
                       public engine::PointerClickHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    // Pointer travel (screen pixels) that turns a drag into a slide.
    static constexpr float kDragDistance = 50.0f;
    // Slide progress per second of a new tile: a slide takes an eighth of a second.
    static constexpr float kMoveSpeed = 8.0f;

    // Set by the tile template.
    engine::RectTransform* tileRect = nullptr;
    engine::RectTransform* tileShadow = nullptr;
    engine::GameObject* normalPuzzle = nullptr;
    engine::Label* numberText = nullptr;
    engine::Color textColors[2];  // [0] out of place, [1] in place
    engine::GameObject* imagePuzzle = nullptr;
    engine::Image* imagePart = nullptr;
    engine::Image* imageResult = nullptr;
    engine::Label* numberTextImage = nullptr;
    engine::Color textColorsImage[2];
    engine::GameObject* hints[2] = {nullptr, nullptr};  // [0] mode 1, [1] mode 2

    engine::Vector2 correctPos;
    int index = 0;
    engine::Vector2 startPosition;
    engine::Vector2 endPosition;
    float t = 0.0f;
    Direction slideDirection;
    float moveSpeed = kMoveSpeed;
    int number = 0;
    bool showNumber = true;
    TileType tileType = TileType::Classic;
    bool startDrag = false;
    engine::Vector2 startDragPos;

    // Joins the board's view as the tile made for the cell of that index in solved order.
    void JoinBoard(TileBoardView& board, int cellIndex);
    // The cell the tile occupies (once a slide has begun: the cell it moves to);
    // the tile kept for the gap answers its solved cell.
    Vec2 GridPos() const { return cell_; }
    // Stands in the cell from now on (the board was set at once).
    void MoveTo(Vec2 cell) { cell_ = cell; }

    void SetNumber(int num, bool show, TileType type);
    void SetImage(std::shared_ptr<engine::Sprite> picture);
    // Shows the finished piece over the tile: fades it in over 0.35 s, shadow gone.
    void ShowImageResult();
    void CalculateTextSize();

    // A slide in a given direction, pushing the tiles beyond; false when the gap is not that way.
    bool Slide(Direction direction);
    // A slide of this tile alone into the gap next to it, without animation (shuffles).
    bool SlideImmediately();
    // The way this tile would go if tapped (None when it cannot); asking moves nothing.
    Direction GetSlideDirection(bool includeNextTile) const;
    // Whether the tile could slide that way, alone or (includeNextTile) pushing the tiles beyond it.
    bool CanSlide(Direction direction, bool includeNextTile) const;

    // Animates a slide the board has already made: one cell in the direction.
    void AnimateSlide(Direction direction, float speed);
    // Puts the tile one cell on at once, for a slide the board has already made.
    void PlaceSlide(Direction direction);
    // Ends a slide still on its way: the tile stands in its cell at once, coloured for it.
    void FinishSlide();

    void CheckCorrectPosition();
    bool IsCorrectPosition() const;
    void ActiveHint(int mode, bool active);

    void Start() override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    engine::Routine DoSlide(float speed);
    void SettleShake();
    void TriggerSlide();
    engine::Vector2 SlideOffset() const;

    // The board's view this tile belongs to (none before it joins one).
    TileBoardView* board_ = nullptr;
    Vec2 home_;
    Vec2 cell_;
    bool keptForGap_ = false;
    // The running slide, while it is on its way (FinishSlide ends it early).
    engine::RoutineId slideRoutine_ = 0;
    bool slideOnItsWay_ = false;
};

}  // namespace tessaly
