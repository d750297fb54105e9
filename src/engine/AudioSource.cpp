/*
 * Plays the clip on a device voice and remembers its id; the device is used only while the object
 * is live.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void AudioSource::Play() {
    if (!gameObject().IsLive()) return;
    AudioDevice& device = engine().Audio();
    if (voice_ != 0) device.Stop(voice_);
    // A null clip leaves voice 0, the same value the device gives when it cannot play.
    voice_ = clip ? device.Play(clip, volume_, loop) : 0;
}

void AudioSource::Stop() {
    if (voice_ == 0 || !gameObject().IsLive()) return;
    engine().Audio().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && gameObject().IsLive() && engine().Audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0 && gameObject().IsLive()) engine().Audio().SetVolume(voice_, volume_);
}

}  // namespace engine
