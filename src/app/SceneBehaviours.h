#pragma once
// Small behaviours the scene wiring attaches to its objects.

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "ui/ScreenHelpers.h"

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

// Tells the player, in a line at the foot of every screen, once progress
// cannot be saved (a read-only or full disk, another game on the same data):
// said once, and it stays, as the log says it once.
class SavingNotice : public engine::Component {
public:
    engine::GameObject* notice = nullptr;

    void Update() override {
        if (shown_ || engine().Preferences().IsSaving()) return;
        shown_ = true;
        if (notice) notice->SetActive(true);
    }

private:
    bool shown_ = false;
};

// Fades a panel in each time it is shown; its AnimationHelper is lowered while
// the fade runs and raised at its end.
class PanelEntrance : public engine::Component {
public:
    float seconds = 0.2f;

    AnimationHelper& Helper() {
        if (!helper_) helper_ = &gameObject().AddComponent<AnimationHelper>();
        return *helper_;
    }
    void OnEnable() override {
        engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
        if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
        AnimationHelper* helper = &Helper();
        helper->HasStarted();
        engine().Tweens().Kill(group);
        group->alpha = 0.0f;
        engine()
            .Tweens()
            .To(
                group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, seconds)
            .OnComplete([helper] { helper->HasEnded(); });
    }

private:
    AnimationHelper* helper_ = nullptr;
};

}  // namespace tessaly
