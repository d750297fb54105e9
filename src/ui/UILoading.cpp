/*
 * Loads a scene in the background while a coroutine, started from Start, counts time and lights
 * the dots. Each frame it checks whether the load is ready and the minimum time has passed, and
 * only then allows activation. Once the load is done, the routine destroys its own object, which
 * survives the scene change.
 */
#include "ui/UILoading.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace tessaly {

namespace {
// A load whose activation is held back waits at this progress, so testing for 1.0 would never let
// it through.
constexpr float kActivationProgress = 0.9f;
}  // namespace

UILoading::UILoading() : minTimeLoading(2.0f) {}

void UILoading::Awake() { ClaimInstance(); }

void UILoading::Start() { StartRoutine(StartLoadScene()); }

float UILoading::Progress() const { return load ? load->Progress() : 0.0f; }

int UILoading::DotsLit() const {
    int lit = 0;
    for (const engine::GameObject* dot : activePoints) lit += dot && dot->ActiveSelf();
    return lit;
}

void UILoading::LightDots() {
    // Only ever switched on: one dot after 0.5 s, two after 1.0 s, three after 1.5 s.
    if (loadTime >= 1.5f) {
        if (activePoints[2] && !activePoints[2]->ActiveSelf()) activePoints[2]->SetActive(true);
    } else if (loadTime >= 1.0f) {
        if (activePoints[1]) activePoints[1]->SetActive(true);
    } else if (loadTime > 0.5f) {
        if (activePoints[0]) activePoints[0]->SetActive(true);
    }
}

engine::Routine UILoading::StartLoadScene() {
    load = engine().LoadSceneAsync(sceneName);
    // Set before the first wait, so that a quick load cannot take over early.
    load->allowSceneActivation = false;
    // Told as the scene comes to life, before any of it starts.
    load->completed = [this] {
        takenOver_ = true;
        if (onSceneTakenOver) onSceneTakenOver();
    };
    loadTime = 0.0f;
    while (true) {
        if (load->IsDone()) {
            co_await engine::WaitForEndOfFrame{};
            engine().Destroy(gameObject());
            co_return;
        }
        const float progress = load->Progress();
        loadTime += engine().Time().deltaTime;
        LightDots();
        // Both must hold: a load ready after 1.2 s still waits until 2.0 s with the default
        // minimum.
        if (progress >= kActivationProgress && loadTime >= minTimeLoading) load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace tessaly
