#include "core/TileController.h"

#include <algorithm>
#include <string>

#include "core/TileBoardView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Shaker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {
// Zero stays zero, so a slide along one axis leaves the other coordinate alone.
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

void TileController::JoinBoard(TileBoardView& board, int cellIndex) {
    board_ = &board;
    index = cellIndex;
    const int columns = std::max(board.GetBoard().Columns(), 1);
    home_ = Vec2(cellIndex % columns, cellIndex / columns);
    cell_ = home_;
    keptForGap_ = cellIndex == board.GetBoard().CellCount() - 1;
}

void TileController::Start() {
    if (!board_) return;
    board_->SetSliding(false);
    board_->SetDragging(false);
}

// Also undoes ShowImageResult and switches both hints off, so a tile that showed a finished
// picture can be used again.
void TileController::SetNumber(int num, bool show, TileType type) {
    tileType = type;
    number = num;
    showNumber = show;
    if (imageResult) {
        imageResult->gameObject().SetActive(false);
        imageResult->color.a = 0.0f;
    }
    if (tileShadow) tileShadow->Owner().SetActive(true);
    SetVisible(hints[0], false);
    SetVisible(hints[1], false);

    const std::string text = std::to_string(num);
    if (type == TileType::Classic) {
        SetVisible(normalPuzzle, true);
        SetVisible(imagePuzzle, false);
        if (numberText) {
            numberText->SetText(text);
            numberText->gameObject().SetActive(show);
        }
        if (numberTextImage) numberTextImage->gameObject().SetActive(false);
        return;
    }
    SetVisible(normalPuzzle, false);
    SetVisible(imagePuzzle, true);
    if (numberTextImage) {
        numberTextImage->SetText(text);
        // Picture-only tiles never show their number.
        numberTextImage->gameObject().SetActive(type == TileType::NumberPics && show);
    }
    CalculateTextSize();
}

void TileController::SetImage(std::shared_ptr<engine::Sprite> picture) {
    // The pointer is copied here and moved in the next line; in the other order imagePart could
    // receive an empty one.
    if (imagePart) imagePart->sprite = picture;
    if (imageResult) imageResult->sprite = std::move(picture);
}

void TileController::ShowImageResult() {
    // The piece that was the gap completes the picture without a number.
    if (numberTextImage && keptForGap_) numberTextImage->gameObject().SetActive(false);
    if (!imageResult) return;
    imageResult->gameObject().SetActive(true);
    if (tileShadow) tileShadow->Owner().SetActive(false);
    imageResult->color.a = 0.0f;
    engine::Image* image = imageResult;
    engine().Tweens().To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 1.0f, 0.35f);
}

void TileController::CalculateTextSize() {
    if (!tileRect || !numberTextImage) return;
    const float width = tileRect->Size().x;
    if (width / 80.0f <= 1.0f) return;
    // Up to a width of 80 the label keeps its layout. Beyond that the values grow with the tile: a
    // width of 160 gives k = 16, with 32 as the last argument.
    const float k = width / 80.0f * 8.0f;
    numberTextImage->rectTransform().StretchToParent(k, k, k, 2.0f * k);
}

bool TileController::IsCorrectPosition() const {
    if (!board_) return false;
    // The tile kept for the gap never moves: it shows only on a solved board, in its place.
    return keptForGap_ || cell_ == home_;
}

// The board changes before the animation starts, but DoSlide calls this only at its end, so the
// colour turns when the tile arrives.
void TileController::CheckCorrectPosition() {
    const int colour = IsCorrectPosition() ? 1 : 0;
    if (numberText) numberText->color = textColors[colour];
    if (numberTextImage) numberTextImage->color = textColorsImage[colour];
}

void TileController::ActiveHint(int mode, bool active) {
    // Modes 1 and 2 select hints[0] and hints[1]; other modes are ignored, which keeps the index
    // within the array.
    if (mode >= 1 && mode <= 2) SetVisible(hints[mode - 1], active);
}

Direction TileController::GetSlideDirection(bool includeNextTile) const {
    // The hidden tile (the gap) never moves; a board that is off screen still can.
    if (!board_ || !gameObject().ActiveSelf()) return Direction::None();
    const Board& board = board_->GetBoard();
    const Vec2 cell = GridPos();
    if (!includeNextTile && !board.IsNextToGap(cell)) return Direction::None();
    const std::optional<Move> move = board.MoveFor(cell);
    return move ? move->direction : Direction::None();
}

bool TileController::CanSlide(Direction direction, bool includeNextTile) const {
    // None is ruled out first because a stuck tile also answers None, and the comparison would
    // then be true.
    return !direction.IsNone() && GetSlideDirection(includeNextTile) == direction;
}

bool TileController::Slide(Direction direction) {
    if (!CanSlide(direction, true)) return false;
    return board_->Slide(*this, moveSpeed);
}

bool TileController::SlideImmediately() {
    if (!board_ || !gameObject().ActiveSelf()) return false;
    return board_->SlideImmediately(*this);
}

engine::Vector2 TileController::SlideOffset() const {
    const float size = board_ ? board_->CellSize() : 0.0f;
    return {size * Sign(slideDirection.x), size * Sign(slideDirection.y)};
}

void TileController::SettleShake() {
    // A slide starts from the tile's cell, not from where a shake has swung it.
    if (auto* shaker = gameObject().GetComponent<engine::Shaker>()) shaker->Settle();
}

void TileController::AnimateSlide(Direction direction, float speed) {
    SettleShake();
    slideDirection = direction;
    cell_ += direction.CellStep();
    // The board is busy from now: the slide has begun.
    if (board_) board_->SetSliding(true);
    slideOnItsWay_ = true;
    slideRoutine_ = StartRoutine(DoSlide(speed));
}

engine::Routine TileController::DoSlide(float speed) {
    engine::RectTransform& rect = rectTransform();
    startPosition = rect.LocalPosition();
    t = 0.0f;
    endPosition = startPosition + SlideOffset();
    while (t < 1.0f) {
        t += engine().Time().deltaTime * speed;
        rect.SetLocalPosition(engine::Vector2::Lerp(startPosition, endPosition, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    slideOnItsWay_ = false;
    if (board_) board_->SetSliding(false);
    co_await engine::NextFrame{};
    CheckCorrectPosition();
}

void TileController::FinishSlide() {
    if (!slideOnItsWay_) return;
    StopRoutine(slideRoutine_);
    slideOnItsWay_ = false;
    t = 1.0f;
    rectTransform().SetLocalPosition(endPosition);
    CheckCorrectPosition();
}

void TileController::PlaceSlide(Direction direction) {
    SettleShake();
    slideDirection = direction;
    cell_ += direction.CellStep();
    engine::RectTransform& rect = rectTransform();
    rect.SetLocalPosition(rect.LocalPosition() + SlideOffset());
    CheckCorrectPosition();
}

void TileController::TriggerSlide() {
    if (board_) board_->Tapped(*this);
}

void TileController::OnPointerClick(const engine::PointerEvent&) {
    // With the hover control a tile next to the gap slid as the pointer came onto it; a tap
    // would slide it straight back. Taps further along the line still push it.
    if (board_ && board_->HoverSlides() && board_->GetBoard().IsNextToGap(cell_)) return;
    TriggerSlide();
}

void TileController::OnBeginDrag(const engine::PointerEvent& event) {
    // With the hover control the pointer's path does the sliding.
    if (!board_ || board_->IsDragging() || board_->Busy() || board_->HoverSlides()) return;
    startDrag = true;
    // For the player a drag begins where the finger went down, not where the
    // engine noticed it; the same movement then counts as the drag's first move.
    startDragPos = event.pressPosition;
    board_->SetDragging(true);
}

void TileController::OnDrag(const engine::PointerEvent& event) {
    if (!startDrag || !board_ || !board_->IsDragging()) return;
    const bool farEnough = (event.position - startDragPos).Magnitude() > kDragDistance;
    if (board_->TakesMovesWhileSliding()) {
        // Free play: each drag is one move, made however soon after the last.
        if (!farEnough) return;
        startDrag = false;
        TriggerSlide();
        return;
    }
    if (board_->IsSliding()) startDrag = false;
    if (farEnough) TriggerSlide();
}

void TileController::OnEndDrag(const engine::PointerEvent&) {
    startDrag = false;
    if (board_) board_->SetDragging(false);
}

}  // namespace tessaly
