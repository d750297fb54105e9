/*
 * Plays the game's sounds from a table, with one audio source per row and a pool of spare sources
 * for copies that overlap. Awake builds the sources and then applies the player's sound and music
 * settings to their volumes. Switching off means volume 0, not stopping, so a running source can
 * be made audible again without a restart. Background music goes through PlaySound too, but fades
 * in and out by tweens on its own source.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/PlayerData.h"

namespace tessaly {

void SoundManager::Awake() {
    // An object that fails to claim the instance builds no sources and leaves the settings alone.
    if (!ClaimInstance()) return;
    listInputAudio = audioData.listInputAudio;
    BuildSources();
    PlayerData* playerData = PlayerData::Instance();
    // Without PlayerData both switches count as on. The sources must exist by now, because the
    // setters below write to their volumes.
    const bool soundOn = !playerData || playerData->GetSound() == 1;
    const bool musicOn = !playerData || playerData->GetMusic() == 1;
    soundOn ? SetSoundOn() : SetSoundOff();
    musicOn ? SetMusicOn() : SetMusicOff();
    isStopMusic = false;
}

void SoundManager::BuildSources() {
    for (const InputAudio& row : listInputAudio) {
        if (audioDict.contains(row.type)) {
            engine().GetLog().Error("The audio table has two rows for sound " +
                                    std::to_string(static_cast<int>(row.type)) + "; the second is ignored");
            continue;
        }
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.clip = row.audioClip;
        source.SetVolume(row.volume);
        source.spatialBlend = 0.0f;
        source.loop = row.loop;
        if (row.type == TypeAudio::BG_Music) {
            // The table's volume is kept as the target of the fade-in, while the source itself
            // waits at 0.
            startMusicVolumn = row.volume;
            source.SetVolume(0.0f);
        }
        audioDict[row.type] = &source;
    }
    additionSoundFxSources.clear();
    listFxSourcesBusy.clear();
    listFxSourcesFree.clear();
    // Each pooled source starts in the free list and moves between free and busy, so it is in
    // exactly one of the two; additionSoundFxSources keeps them all.
    for (int i = 0; i < kPoolSize; ++i) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.spatialBlend = 0.0f;
        additionSoundFxSources.push_back(&source);
        listFxSourcesFree.push_back(&source);
    }
}

engine::AudioSource* SoundManager::SourceOf(TypeAudio type) const {
    auto found = audioDict.find(type);
    return found == audioDict.end() ? nullptr : found->second;
}

void SoundManager::PlaySound(TypeAudio type) {
    engine::AudioSource* own = SourceOf(type);
    if (!own) {
        engine().GetLog().Error("There is no sound " + std::to_string(static_cast<int>(type)) + " in the audio table");
        return;
    }
    if (type == TypeAudio::BG_Music) {
        // A running fade-out must no longer stop the music.
        engine().Tweens().Kill(own);
        own->SetVolume(0.0f);
        own->Play();
        // With music off the source still runs, at volume 0, so SetMusicOn can make it heard
        // midway.
        if (music == State::On) {
            engine()
                .Tweens()
                .To(
                    own, [own] { return own->Volume(); }, [own](float v) { own->SetVolume(v); }, startMusicVolumn, 2.0f)
                .SetEase(engine::Ease::Linear);
        }
        played_.push_back({type, engine().Time().frameCount, own->Volume()});
        return;
    }
    // The switches are not checked here: SetRowsVolume set this source's volume when they were
    // last turned.
    if (!own->IsPlaying()) {
        own->Play();
        played_.push_back({type, engine().Time().frameCount, own->Volume()});
        return;
    }
    if (listFxSourcesFree.empty()) return;  // more than eleven copies at once: dropped
    engine::AudioSource* pooled = listFxSourcesFree.front();
    pooled->clip = own->clip;
    // SetRowsVolume reaches only the sources of table rows, so a pooled copy has its volume chosen
    // as it starts.
    pooled->SetVolume(sound == State::Off ? 0.0f : own->Volume());
    pooled->pitch = 1.0f;
    // A copy must not loop, since it is handed back after one clip length; pitch 1 keeps that
    // length true.
    pooled->loop = false;
    pooled->Play();
    listFxSourcesFree.erase(listFxSourcesFree.begin());
    listFxSourcesBusy.push_back(pooled);
    played_.push_back({type, engine().Time().frameCount, pooled->Volume()});
    // A row without a clip gives a length of 0, so its pooled source is due back at once.
    const float length = pooled->clip ? pooled->clip->Length() : 0.0f;
    engine().Tweens().DelayedCall(
        length,
        [this, pooled] {
            pooled->pitch = 1.0f;
            std::erase(listFxSourcesBusy, pooled);
            listFxSourcesFree.push_back(pooled);
        },
        this);
}

// Acts on the row's own source only; overlapping copies from the pool play to their end. IsPlaying
// looks at the same source and does not count the copies either.
void SoundManager::StopSound(TypeAudio type) {
    if (engine::AudioSource* own = SourceOf(type); own && own->IsPlaying()) own->Stop();
}

bool SoundManager::IsPlaying(TypeAudio type) const {
    const engine::AudioSource* own = SourceOf(type);
    return own && own->IsPlaying();
}

void SoundManager::PlayBgMusic() {
    StopSound(TypeAudio::BG_Music);
    // Cleared here because PlaySound kills a running fade-out, whose completion would otherwise
    // have cleared it.
    isStopMusic = false;
    PlaySound(TypeAudio::BG_Music);
}

void SoundManager::StopBgMusic(float fadeTime) {
    // During a fade-out further calls do nothing, so the first fadeTime stands.
    if (isStopMusic) return;
    isStopMusic = true;
    engine::AudioSource* own = SourceOf(TypeAudio::BG_Music);
    if (!own || !own->IsPlaying()) return;
    engine()
        .Tweens()
        .To(
            own, [own] { return own->Volume(); }, [own](float v) { own->SetVolume(v); }, 0.0f, fadeTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, own] {
            isStopMusic = false;
            own->Stop();
        });
}

void SoundManager::StopBgMusicImmediately() { StopSound(TypeAudio::BG_Music); }

engine::Routine SoundManager::PlayBGWin() {
    PlayerData* playerData = PlayerData::Instance();
    engine::AudioSource* win = SourceOf(TypeAudio::BG_Win);
    if (!playerData || playerData->GetMusic() < 1 || !win) co_return;
    // Starts at 0.25 and adds 0.05 five times, the first at once: 0.30, then 0.50 after 0.8
    // seconds. This bypasses the row's volume.
    win->SetVolume(0.25f);
    win->loop = false;
    win->Play();
    for (int i = 0; i < 5; ++i) {
        win->SetVolume(win->Volume() + 0.05f);
        co_await engine::WaitForSeconds{0.2f};
    }
}

engine::Routine SoundManager::StopBGWin() {
    PlayerData* playerData = PlayerData::Instance();
    engine::AudioSource* win = SourceOf(TypeAudio::BG_Win);
    if (!playerData || playerData->GetMusic() < 1 || !win) co_return;
    // 25 steps of 0.04 take off 1.0 in all, enough for a source at full volume, and the source
    // stops after about five seconds.
    for (int i = 0; i < 25; ++i) {
        win->SetVolume(win->Volume() - 0.04f);
        co_await engine::WaitForSeconds{0.2f};
    }
    win->Stop();
}

// The row's loop flag, not its type, decides which switch governs it: looping rows follow music,
// the others follow sound. Switching on restores the table's volume.
void SoundManager::SetRowsVolume(bool looping, bool on) {
    for (const InputAudio& row : listInputAudio) {
        if (row.loop != looping) continue;
        if (engine::AudioSource* source = SourceOf(row.type)) source->SetVolume(on ? row.volume : 0.0f);
    }
}

// The four setters also save the choice to PlayerData when there is one, so the calls in Awake
// write back what was just read.
void SoundManager::SetSoundOn() {
    SetRowsVolume(false, true);
    sound = State::On;
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetSound(1);
}

void SoundManager::SetSoundOff() {
    SetRowsVolume(false, false);
    sound = State::Off;
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetSound(0);
}

// Looping sources jump straight to their table volume; the fade-in belongs to PlaySound.
void SoundManager::SetMusicOn() {
    SetRowsVolume(true, true);
    music = State::On;
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetMusic(1);
}

void SoundManager::SetMusicOff() {
    SetRowsVolume(true, false);
    music = State::Off;
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetMusic(0);
}

}  // namespace tessaly
