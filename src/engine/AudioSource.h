#pragma once
// A component that plays one clip at a time through the engine's audio device.

#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1.0f;         // kept for callers; playback is at normal speed
    float spatialBlend = 0.0f;  // 0 = plain 2D sound; the desktop build plays everything in 2D

    // Plays the clip from the start (stopping what this source played before).
    void Play();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    // Takes effect at once, also on a clip that is playing.
    void SetVolume(float volume);

    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1.0f;
    int voice_ = 0;
};

}  // namespace engine
