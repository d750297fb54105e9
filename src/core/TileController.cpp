#include "core/TileController.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tessaly {

namespace {
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

Vec2 TileController::GridPos() const {
    const GameController* controller = GameController::Instance();
    if (!controller || index >= controller->board.CellCount()) return Vec2{};
    const Board& board = controller->board;
    if (index == board.CellCount() - 1) return Vec2(index % board.Columns(), index / board.Columns());
    return board.CellOf(index + 1);
}

void TileController::Start() {
    SetSliding(false);
    SetDragging(false);
}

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
    if (imagePart) imagePart->sprite = picture;
    if (imageResult) imageResult->sprite = std::move(picture);
}

void TileController::ShowImageResult() {
    // The piece that was the gap completes the picture without a number.
    const GameController* controller = GameController::Instance();
    if (numberTextImage && controller && index == controller->board.CellCount() - 1) {
        numberTextImage->gameObject().SetActive(false);
    }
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
    const float k = width / 80.0f * 8.0f;
    numberTextImage->rectTransform().StretchToParent(k, k, k, 2.0f * k);
}

bool TileController::IsCorrectPosition() const {
    const GameController* controller = GameController::Instance();
    if (!controller || index >= controller->board.CellCount()) return false;
    // The tile kept for the gap never moves: it shows only on a solved board, in its place.
    return index == controller->board.CellCount() - 1 || controller->board.IsInPlace(index + 1);
}

void TileController::CheckCorrectPosition() {
    const int colour = IsCorrectPosition() ? 1 : 0;
    if (numberText) numberText->color = textColors[colour];
    if (numberTextImage) numberTextImage->color = textColorsImage[colour];
}

void TileController::ActiveHint(int mode, bool active) {
    if (mode >= 1 && mode <= 2) SetVisible(hints[mode - 1], active);
}

Direction TileController::GetSlideDirection(bool includeNextTile) const {
    const GameController* controller = GameController::Instance();
    // The hidden tile (the gap) never moves; a board that is off screen still can.
    if (!controller || !gameObject().ActiveSelf()) return Direction::None();
    const Board& board = controller->board;
    const Vec2 cell = GridPos();
    if (!includeNextTile && !board.IsNextToGap(cell)) return Direction::None();
    const std::optional<Move> move = board.MoveFor(cell);
    return move ? move->direction : Direction::None();
}

bool TileController::CanSlide(Direction direction, bool includeNextTile) const {
    return !direction.IsNone() && GetSlideDirection(includeNextTile) == direction;
}

bool TileController::Slide(Direction direction) {
    if (!CanSlide(direction, true)) return false;
    return GameController::Instance()->SlideCell(GridPos(), moveSpeed);
}

bool TileController::SlideImmediately() {
    GameController* controller = GameController::Instance();
    if (!controller || !gameObject().ActiveSelf()) return false;
    return controller->SlideCellImmediately(GridPos());
}

engine::Vector2 TileController::SlideOffset() const {
    const float size = GameController::Instance()->TileSize();
    return {size * Sign(slideDirection.x), size * Sign(slideDirection.y)};
}

void TileController::AnimateSlide(Direction direction, float speed) {
    slideDirection = direction;
    StartRoutine(DoSlide(speed));
}

engine::Routine TileController::DoSlide(float speed) {
    SetSliding(true);
    engine::RectTransform& rect = rectTransform();
    startPosition = rect.LocalPosition();
    t = 0.0f;
    endPosition = startPosition + SlideOffset();
    while (t < 1.0f) {
        t += engine().Time().deltaTime * speed;
        rect.SetLocalPosition(engine::Vector2::Lerp(startPosition, endPosition, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    SetSliding(false);
    co_await engine::NextFrame{};
    CheckCorrectPosition();
}

void TileController::PlaceSlide(Direction direction) {
    slideDirection = direction;
    engine::RectTransform& rect = rectTransform();
    rect.SetLocalPosition(rect.LocalPosition() + SlideOffset());
    CheckCorrectPosition();
}

void TileController::TriggerSlide() {
    if (GameController* controller = GameController::Instance()) controller->RequestSlide(GridPos(), moveSpeed);
}

void TileController::OnPointerClick(const engine::PointerEvent&) { TriggerSlide(); }

void TileController::OnBeginDrag(const engine::PointerEvent& event) {
    if (IsDragging() || IsSliding()) return;
    startDrag = true;
    // For the player a drag begins where the finger went down, not where the
    // engine noticed it; the same movement then counts as the drag's first move.
    startDragPos = event.pressPosition;
    SetDragging(true);
}

void TileController::OnDrag(const engine::PointerEvent& event) {
    if (!startDrag || !IsDragging()) return;
    if (IsSliding()) startDrag = false;
    if ((event.position - startDragPos).Magnitude() > kDragDistance) TriggerSlide();
}

void TileController::OnEndDrag(const engine::PointerEvent&) {
    startDrag = false;
    SetDragging(false);
}

}  // namespace tessaly
