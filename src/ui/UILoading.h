#pragma once
// The loading screen: loads the game scene in the background, lights its
// three dots over the first seconds, lets the game scene take over no
// earlier than `minTimeLoading`, and removes itself one frame after.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
class SceneLoad;
}  // namespace engine

namespace tessaly {

// Kept across the one scene load it makes, then it removes itself.
class UILoading : public engine::Singleton<UILoading, engine::InstanceKind::KeptAcrossScenes> {
public:
    // The progress dots, inactive in the scene; the routine only switches them on.
    std::array<engine::GameObject*, 3> activePoints{};
    // The scene to load.
    std::string sceneName;
    // Runs once the loaded scene has taken over, before the loading screen goes.
    std::function<void()> onSceneTakenOver;

    UILoading();

    void Awake() override;
    void Start() override;

    float LoadTime() const { return loadTime; }
    // The load's progress, 0 to 1; 0.9 while only the hand-over is left.
    float Progress() const;
    int DotsLit() const;
    bool HasTakenOver() const { return takenOver_; }

private:
    engine::Routine StartLoadScene();
    void LightDots();

    float minTimeLoading;
    float loadTime = 0.0f;
    std::shared_ptr<engine::SceneLoad> load;
    bool takenOver_ = false;
};

}  // namespace tessaly
