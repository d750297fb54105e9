/*
 * Connects an attempt's signals to sounds, finding the SoundManager only when a signal fires, so
 * none need exist yet.
 */
#include "audio/AttemptSounds.h"

#include "audio/SoundManager.h"
#include "core/Attempt.h"

namespace tessaly {

namespace {
// The generic parameters accept and ignore whatever each signal passes.
auto Play(TypeAudio type) {
    return [type](auto&&...) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
    };
}
}  // namespace

void PlayAttemptSounds(Attempt& attempt) {
    attempt.moved.Connect(Play(TypeAudio::Eff_Slide));
    attempt.undone.Connect(Play(TypeAudio::Eff_Undo));
    attempt.solved.Connect(Play(TypeAudio::BG_Win));
    attempt.lost.Connect(Play(TypeAudio::BG_Lose));
}

}  // namespace tessaly
