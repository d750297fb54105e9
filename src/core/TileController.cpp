#include "core/TileController.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/TutorialManager.h"

namespace tessaly {

namespace {
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

Vec2 TileController::GridPos() const {
    const GameController* controller = GameController::Instance();
    return controller && index < controller->board.TileCount() ? controller->board.CellOf(index) : Vec2{};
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
    if (!imageResult) return;
    imageResult->gameObject().SetActive(true);
    if (tileShadow) tileShadow->Owner().SetActive(false);
    imageResult->color.a = 0.0f;
    engine::Image* image = imageResult;
    engine().Tweens().To(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 1.0f, 0.35f);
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
    return controller && index < controller->board.TileCount() && controller->board.IsInPlace(index);
}

void TileController::CheckCorrectPosition() {
    const int colour = IsCorrectPosition() ? 1 : 0;
    if (numberText) numberText->color = textColors[colour];
    if (numberTextImage) numberTextImage->color = textColorsImage[colour];
}

void TileController::ActiveHint(int mode, bool active) {
    if (mode >= 1 && mode <= 2) SetVisible(hints[mode - 1], active);
}

bool TileController::CanSlide(Direction direction, bool includeNextTile) {
    GameController* controller = GameController::Instance();
    if (!controller) return false;
    const Board& board = controller->board;
    const Vec2 next = GridPos() + GetSlidePos(direction);
    if (!board.IsOnBoard(next)) return false;
    const int occupant = board.Occupant(next);
    if (occupant == Board::kNoTile) return true;
    if (!includeNextTile) return false;
    TileController* neighbour = controller->tileCtrs[occupant];
    return neighbour && neighbour->Slide(direction);
}

Direction TileController::GetSlideDirection(bool includeNextTile) {
    slideDirection = Direction::None();
    // The hidden tile (the gap) never moves; a board that is off screen still can.
    if (gameObject().ActiveSelf()) {
        for (Direction direction : kSearchOrder) {
            if (CanSlide(direction, includeNextTile)) {
                slideDirection = direction;
                break;
            }
        }
    }
    if (!slideDirection.IsNone()) {
        GameController* controller = GameController::Instance();
        controller->board.MoveTile(index, GetSlidePos(slideDirection));
    }
    return slideDirection;
}

bool TileController::Slide() { return Slide(moveSpeed); }

bool TileController::Slide(float speed) {
    if (IsSliding()) return false;
    if (GetSlideDirection(true).IsNone()) return false;
    GameController::Instance()->DisableHint();
    StartRoutine(DoSlide(speed));
    return true;
}

bool TileController::Slide(Direction direction) {
    if (IsSliding()) return false;
    slideDirection = CanSlide(direction, true) ? direction : Direction::None();
    if (slideDirection.IsNone()) return false;
    GameController* controller = GameController::Instance();
    controller->board.MoveTile(index, GetSlidePos(slideDirection));
    StartRoutine(DoSlide(moveSpeed));
    return true;
}

bool TileController::SlideImmediately() {
    if (IsSliding()) return false;
    if (GetSlideDirection(false).IsNone()) return false;
    DoSlideImmediately();
    return true;
}

engine::Vector2 TileController::SlideOffset() const {
    const float size = GameController::Instance()->TileSize();
    return {size * Sign(slideDirection.x), size * Sign(slideDirection.y)};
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
    GameController::Instance()->board.ArriveTile(index, slideDirection);
    SetSliding(false);
    co_await engine::NextFrame{};
    CheckCorrectPosition();
}

void TileController::DoSlideImmediately() {
    engine::RectTransform& rect = rectTransform();
    rect.SetLocalPosition(rect.LocalPosition() + SlideOffset());
    GameController::Instance()->board.ArriveTile(index, slideDirection);
    CheckCorrectPosition();
}

void TileController::TriggerSlide() {
    if (GameState::Get() != State::Play) return;
    if (TutorialManager::IsOnTutorial()) {
        TutorialManager* tutorial = TutorialManager::Instance();
        if (!tutorial || !(GridPos() == tutorial->GetGridTut())) return;
        tutorial->NextTutorialStep(0.5f);
    }
    if (!Slide()) return;
    if (GameState::Get() != State::Play) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Slide);
    ++GameController::Instance()->currentMoves;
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
