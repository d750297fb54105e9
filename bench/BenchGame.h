#pragma once
// The game as the benchmarks run it: the real scene on an engine with
// in-memory preferences past the first run, quiet, optionally drawing headless
// at the full 1080 x 1920 canvas.

#include <memory>

#include "app/GameScene.h"
#include "core/GameController.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/ui/ParticleEffect.h"
#include "levels/PlayerData.h"

namespace bench {

// The parts of a quiet engine past the first run; a headless display of
// width x height when both are above zero.
inline engine::EngineParts QuietParts(int width = 0, int height = 0) {
    engine::EngineParts parts;
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);
    parts.preferences = std::move(preferences);
    parts.resourceRoot = TESSALY_BENCH_RESOURCES;
    parts.echoLog = false;
    if (width > 0 && height > 0) {
        parts.makeDisplay = [width, height](engine::Log& log) {
            return std::make_unique<engine::HeadlessDisplay>(width, height, log);
        };
    }
    return parts;
}

// The game scene loaded and one frame run, so everything has started.
inline std::unique_ptr<engine::Engine> MakeGame(bool display) {
    engine::EngineParts parts = display ? QuietParts(1080, 1920) : QuietParts();
    auto game = std::make_unique<engine::Engine>(std::move(parts));
    game->RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
    game->LoadScene(tessaly::kMainGameScene);
    game->RunFrame();
    return game;
}

// Throws the win confetti again wherever it has settled, so that it always falls.
inline void KeepConfettiFalling() {
    for (engine::ParticleEffect* effect : tessaly::GameController::Instance()->winConfettis) {
        if (effect->IsAlive()) continue;
        effect->gameObject().SetActive(true);
        effect->Play();
    }
}

}  // namespace bench
