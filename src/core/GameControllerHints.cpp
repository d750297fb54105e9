// Hints: the lowest-numbered misplaced tile is marked, or in the picture-only
// mode (and in free play on a picture) the whole picture is shown for two seconds.

#include <string>

#include "core/GameController.h"
#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tessaly {

void GameController::ActiveHint() {
    if (onHintShow) return;
    // Free play on a picture (the game's or the player's own) shows the whole picture, with numbers or without.
    if (!currLevelData) {
        if (!IsFreePlay() || !useImage) return;
        onHintShow = true;
        ActiveHintMode3();
        return;
    }
    const int mode = currLevelData->mode;
    if (mode == 3) {
        onHintShow = true;
        ActiveHintMode3();
        return;
    }
    TileController* misplaced = nullptr;
    for (TileController* tile : tileCtrs) {
        if (tile && !tile->IsCorrectPosition()) {
            misplaced = tile;
            break;
        }
    }
    // A solved board has nothing to point at.
    if (!misplaced) return;
    onHintShow = true;
    currentHintTile = misplaced;
    currentHintTile->ActiveHint(mode, true);
    news.hintShown.Emit(mode);
}

void GameController::ActiveHintMode3() {
    if (maskBlock) maskBlock->SetActive(true);
    if (completeImgRect) completeImgRect->Owner().SetActive(true);
    engine::CanvasGroup* group = imageBorderGroup;
    // Returns null when there is no group to fade, which tells the timer below to finish at once
    // instead of waiting for a tween.
    auto fade = [this, group](float to) -> engine::Tween* {
        if (!group) return nullptr;
        return &engine().Tweens().To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, 0.35f);
    };
    fade(1.0f);
    // The two seconds include the 0.35 s fade in, and the flag clears after the fade out, at about
    // 2.35 s. Being tied to this controller, the call is cancelled by EndAttempt; the overlay is
    // then hidden by Reset.
    engine().Tweens().DelayedCall(
        2.0f,
        [this, fade] {
            auto finish = [this] {
                if (completeImgRect) completeImgRect->Owner().SetActive(false);
                onHintShow = false;
                if (maskBlock) maskBlock->SetActive(false);
            };
            if (engine::Tween* out = fade(0.0f)) {
                out->OnComplete(finish);
            } else {
                finish();
            }
        },
        this);
}

// Ends only a marked-tile hint. The whole-picture hint leaves currentHintTile null and ends on its
// own timer.
void GameController::DisableHint() {
    if (!currentHintTile) return;
    if (currLevelData) currentHintTile->ActiveHint(currLevelData->mode, false);
    currentHintTile = nullptr;
    onHintShow = false;
}

}  // namespace tessaly
