/*
 * Guides the player through a scripted level: a hand glides between two cells for the current step
 * until the steps run out. InitTutorial or ResumeAt picks the step and schedules DoHandAnim;
 * NextTutorialStep schedules Advance, which shows the next step or finishes. Delayed calls are
 * tagged with this manager and the glide with the hand, so either can be killed without the other.
 * The current script is a pointer into tutorialDatas, so that vector must not change while a
 * script is in use.
 */
#include "levels/TutorialManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace tessaly {

namespace {
// Where the hand sits relative to the cell it points at, so the fingertip touches it.
constexpr engine::Vector2 kHandOffset{75.0f, -100.0f};
}  // namespace

bool TutorialManager::HasTutorial(int mode, int id) const {
    return std::any_of(tutorialDatas.begin(), tutorialDatas.end(),
                       [&](const TutorialData& data) { return data.mode == mode && data.id == id; });
}

void TutorialManager::InitTutorial(int mode, int id) {
    // A step still pending from the last board must not advance this one.
    engine().Tweens().Kill(this);
    DisableTutHand();
    currentTutData = nullptr;
    currentTutStep = 0;
    for (const TutorialData& data : tutorialDatas) {
        if (data.mode == mode && data.id == id) currentTutData = &data;
    }
    // Also clears the flag for a level without a script, so the last board's tutorial cannot go on
    // restricting moves.
    SetOnTutorial(currentTutData != nullptr);
    if (currentTutData) StartTutorial(0.0f);
}

void TutorialManager::StartTutorial(float delay) {
    engine().Tweens().DelayedCall(
        delay, [this] { DoHandAnim(); }, this);
}

void TutorialManager::ResumeAt(int step) {
    if (!currentTutData) return;
    engine().Tweens().Kill(this);
    DisableTutHand();
    const int steps = static_cast<int>(currentTutData->tutorialSteps.size());
    // The upper bound is the step count itself, meaning all done: with 3 steps, 5 becomes 3 and
    // finishes, while -1 becomes 0 and starts over.
    currentTutStep = std::clamp(step, 0, steps);
    if (currentTutStep < steps) {
        StartTutorial(0.0f);
    } else {
        FinishTutorial();
    }
}

void TutorialManager::NextTutorialStep(float delay) {
    DisableTutHand();
    // The step number changes only when the delay ends; until then GetGridTut still names the old
    // step's tile.
    engine().Tweens().DelayedCall(
        delay, [this] { Advance(); }, this);
}

void TutorialManager::Advance() {
    ++currentTutStep;
    if (currentTutData && currentTutStep < static_cast<int>(currentTutData->tutorialSteps.size())) {
        DoHandAnim();
    } else {
        FinishTutorial();
    }
}

void TutorialManager::DoHandAnim() {
    if (!handTut || !currentTutData || currentTutStep >= static_cast<int>(currentTutData->tutorialSteps.size())) return;
    static const std::vector<engine::Vector2> kNoCells;
    const std::vector<engine::Vector2>& cells = cellPositions ? *cellPositions : kNoCells;
    const TutorialStep& step = currentTutData->tutorialSteps[currentTutStep];
    // Both cells are checked before the hand is shown or moved, as they index the board's
    // positions directly.
    if (step.index1 < 0 || step.index2 < 0 || step.index1 >= static_cast<int>(cells.size()) ||
        step.index2 >= static_cast<int>(cells.size())) {
        engine().GetLog().Error("Tutorial step " + std::to_string(currentTutStep) + " points outside the board");
        return;
    }
    handTut->Owner().SetActive(true);
    const engine::Vector2 start = cells[step.index1] + kHandOffset;
    const engine::Vector2 end = cells[step.index2] + kHandOffset;
    engine::RectTransform* hand = handTut;
    // An earlier glide would keep writing the same position as the new one.
    engine().Tweens().Kill(hand);
    hand->anchoredPosition = start;
    handResting_ = false;
    // Four glides of 1.25 seconds each make about 5 seconds before the hand rests.
    engine()
        .Tweens()
        .To(
            hand, [hand] { return hand->anchoredPosition; }, [hand](engine::Vector2 p) { hand->anchoredPosition = p; },
            end, kHandLoopSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetStepSeconds(kHandStepSeconds)
        .SetLoops(kHandLoopsBeforeRest)
        .OnComplete([this, hand, start] {
            // Nobody is watching: a still hand costs no frames.
            hand->anchoredPosition = start;
            handResting_ = true;
            // Update compares against this count, so only input handled after the hand came to
            // rest wakes it.
            inputsAtRest_ = engine().InputsHandled();
        });
}

void TutorialManager::Update() {
    if (!handResting_ || engine().InputsHandled() == inputsAtRest_) return;
    DoHandAnim();
}

void TutorialManager::DisableTutHand() {
    // Cleared even without a hand, so that Update does not bring back a hand that was hidden on
    // purpose.
    handResting_ = false;
    if (!handTut) return;
    engine().Tweens().Kill(handTut);
    handTut->Owner().SetActive(false);
}

void TutorialManager::FinishTutorial() {
    engine().GetLog().Info(kFinishedMessage);
    SetOnTutorial(false);
}

Vec2 TutorialManager::GetGridTut() const {
    // After the last step the step number equals the step count, and the answer is a cell outside
    // the board, which matches no tile.
    if (!currentTutData || currentTutStep >= static_cast<int>(currentTutData->tutorialSteps.size()))
        return Vec2{-1, -1};
    return currentTutData->tutorialSteps[currentTutStep].tileGrid;
}

void TutorialManager::OnSingletonDestroy() {
    engine().Tweens().Kill(this);
    // The hand's glide tells this manager when it rests.
    if (handTut) engine().Tweens().Kill(handTut);
}

}  // namespace tessaly
