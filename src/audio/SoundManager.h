#pragma once
// Plays the game's music and sound effects from the audio table: one source
// per row, and a pool of ten more so an effect can overlap itself. The sound
// and music switches mute rows by their loop flag and are stored at once.

#include <map>
#include <memory>
#include <vector>

#include "audio/TypeAudio.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class AudioClip;
}

namespace tessaly {

// One row of the audio table.
struct InputAudio {
    TypeAudio type = TypeAudio::BG_Music;
    std::shared_ptr<engine::AudioClip> audioClip;
    bool loop = false;
    float volume = 1.0f;
};

// The audio table, set by the scene.
struct AudioTableData {
    std::vector<InputAudio> listInputAudio;
};

// A sound the game asked for, kept for the automation dump and tests.
struct PlayedSound {
    TypeAudio type;
    long long frame;
    float volume;
};

class SoundManager : public engine::Singleton<SoundManager, engine::InstanceKind::KeptAcrossScenes> {
public:
    enum class State { On = 0, Off = 1 };
    static constexpr int kPoolSize = 10;

    AudioTableData audioData;
    std::vector<InputAudio> listInputAudio;
    std::vector<engine::AudioSource*> additionSoundFxSources;
    std::vector<engine::AudioSource*> listFxSourcesFree;
    std::vector<engine::AudioSource*> listFxSourcesBusy;
    State music = State::On;
    State sound = State::On;

    void Awake() override;

    void PlaySound(TypeAudio type);
    void StopSound(TypeAudio type);
    bool IsPlaying(TypeAudio type) const;
    void PlayBgMusic();
    void StopBgMusic(float fadeTime);
    void StopBgMusicImmediately();
    engine::Routine PlayBGWin();
    engine::Routine StopBGWin();
    void SetSoundOn();
    void SetSoundOff();
    void SetMusicOn();
    void SetMusicOff();

    // The row's own source, or null when the table has no such row.
    engine::AudioSource* SourceOf(TypeAudio type) const;
    const std::vector<PlayedSound>& PlayedSounds() const { return played_; }

private:
    void BuildSources();
    void SetRowsVolume(bool looping, bool on);

    std::map<TypeAudio, engine::AudioSource*> audioDict;
    float startMusicVolumn = 0.0f;
    bool isStopMusic = false;
    std::vector<PlayedSound> played_;
};

}  // namespace tessaly
