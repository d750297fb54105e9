#pragma once
// Small behaviours the scene wiring attaches to its objects.

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/ParticleEffect.h"

namespace tessaly {

// Bursts the object's particle effect afresh each time the object is shown.
class ReplayOnEnable : public engine::Component {
public:
    void OnEnable() override {
        if (auto* effect = gameObject().GetComponent<engine::ParticleEffect>()) {
            effect->Clear();
            effect->Play();
        }
    }
};

// Starts the background music the first time the main menu shows.
class MenuMusic : public engine::Component {
public:
    void OnEnable() override {
        if (started_) return;
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayBgMusic();
            started_ = true;
        }
    }

private:
    bool started_ = false;
};

}  // namespace tessaly
