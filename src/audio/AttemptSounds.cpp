/*
 * Ties five announcements of an attempt to one sound each. The sound manager is looked up afresh
 * at each announcement, and while there is none nothing plays.
 */
#include "audio/AttemptSounds.h"

#include "audio/SoundManager.h"
#include "core/AttemptNews.h"

namespace tessaly {

namespace {
auto Play(TypeAudio type) {
    return [type](auto&&...) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
    };
}
}  // namespace

void PlayAttemptSounds(AttemptNews& news) {
    news.moved.Connect(Play(TypeAudio::Eff_Slide));
    news.undone.Connect(Play(TypeAudio::Eff_Undo));
    news.refused.Connect(Play(TypeAudio::Eff_Refuse));
    news.solved.Connect(Play(TypeAudio::BG_Win));
    news.lost.Connect(Play(TypeAudio::BG_Lose));
}

}  // namespace tessaly
