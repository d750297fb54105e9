#include "engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/DecodedFiles.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Seconds of sound in `bytes` of samples of the given layout.
float Duration(Uint32 bytes, int frequency, SDL_AudioFormat format, int channels) {
    // For 16-bit stereo at 44100 Hz this is 44100 * 2 * 16 / 8 = 176400, so 88200 bytes last half
    // a second.
    const int bytesPerSecond = frequency * channels * SDL_AUDIO_BITSIZE(format) / 8;
    return bytesPerSecond > 0 ? static_cast<float>(bytes) / static_cast<float>(bytesPerSecond) : 0.0f;
}

// Clamping matters below 0 as well: the mixer takes a negative volume as a question and leaves the
// setting unchanged.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// The clip takes over the samples or the stream and frees them in its destructor. Both are null
// for a clip of the silent device, which needs only the length.
AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* samples, Mix_Music* stream)
    : name_(std::move(name)), length_(lengthSeconds), samples_(samples), stream_(stream) {}

AudioClip::~AudioClip() {
    // Safe after the mixer has closed: it only frees the samples then.
    if (samples_ != nullptr) Mix_FreeChunk(samples_);
    // Stops the stream first if it is still playing.
    if (stream_ != nullptr) Mix_FreeMusic(stream_);
}

// The returned source may read straight from `keep`, so the caller must hold that vector until
// loading is done. It can be null when the file does not open; the loaders then fail and the
// caller logs it.
SDL_RWops* AudioDevice::OpenWav(const std::filesystem::path& wav, std::vector<std::uint8_t>& keep) const {
    if (preloaded_) {
        if (auto bytes = preloaded_->TakeBytes(wav)) {
            keep = std::move(*bytes);
            return SDL_RWFromConstMem(keep.data(), static_cast<int>(keep.size()));
        }
    }
    return SDL_RWFromFile(wav.string().c_str(), "rb");
}

// ---- SilentAudioDevice -------------------------------------------------------

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::filesystem::path& wav) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    std::vector<std::uint8_t> keep;
    // The argument 1 makes SDL close the source, on failure too. The samples are decoded only to
    // measure them and are freed again below.
    if (SDL_LoadWAV_RW(OpenWav(wav, keep), 1, &spec, &samples, &bytes) == nullptr) {
        log_.Error("Sound: cannot read " + wav.string() + ": " + SDL_GetError());
        return nullptr;
    }
    const float length = Duration(bytes, spec.freq, spec.format, spec.channels);
    SDL_FreeWAV(samples);
    return std::make_shared<AudioClip>(wav.stem().string(), length);
}

int SilentAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float, bool loop) {
    if (clip == nullptr) {
        log_.Error("Sound: asked to play a clip that was not loaded");
        return 0;
    }
    // Numbers count up and are not handed out again, so the voice of a finished sound does not
    // come to mean a later one.
    const int voice = nextVoice_++;
    voices_[voice] = Voice{clip, loop, 0.0f};
    return voice;
}

void SilentAudioDevice::Advance(float realSeconds) {
    // Time stands still while paused, so paused sounds still count as playing.
    if (paused_ || realSeconds <= 0) return;
    for (auto entry = voices_.begin(); entry != voices_.end();) {
        Voice& voice = entry->second;
        voice.elapsed += realSeconds;
        // A looping voice does not end by itself. A clip of 0.5 s advanced by 0.3 twice ends on
        // the second call, at 0.6.
        const bool finished = !voice.loop && voice.elapsed >= voice.clip->Length();
        entry = finished ? voices_.erase(entry) : std::next(entry);
    }
}

// ---- MixerAudioDevice --------------------------------------------------------

MixerAudioDevice::MixerAudioDevice(Log& log) : log_(log), fallback_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(std::string("Sound: no audio (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Chunks of 1024 frames keep taps and clicks within about 23 ms of the touch.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.Warning(std::string("Sound: no audio device (") + Mix_GetError() + "); playing silently");
        // Undone here because the destructor does nothing unless open_ was set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // One use counter for each channel and one more for the music stream.
    generations_.assign(kChannels + 1, 0);
    open_ = true;
    log_.Info(std::string("Sound: playing through the ") + SDL_GetCurrentAudioDriver() + " driver");
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;
    // Playback stops first, then the mixer and the audio subsystem close in the reverse order of
    // opening.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadClip(const std::filesystem::path& wav) {
    if (!open_) return fallback_.LoadClip(wav);
    std::vector<std::uint8_t> keep;
    Mix_Chunk* samples = Mix_LoadWAV_RW(OpenWav(wav, keep), 1);
    if (samples == nullptr) {
        log_.Error("Sound: cannot read " + wav.string() + ": " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer has already converted the samples to the device's format, so the length must come
    // from that format and not from the file's.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_shared<AudioClip>(wav.stem().string(), Duration(samples->alen, frequency, format, channels),
                                       samples);
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadStreamed(const std::filesystem::path& file) {
    if (!open_) return fallback_.LoadClip(file);
    Mix_Music* stream = Mix_LoadMUS(file.string().c_str());
    if (stream == nullptr) {
        log_.Error("Sound: cannot open " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    // The mixer answers a negative duration when it cannot tell; the clip then has length 0.
    const double length = Mix_MusicDuration(stream);
    return std::make_shared<AudioClip>(file.stem().string(), length > 0 ? static_cast<float>(length) : 0.0f, nullptr,
                                       stream);
}

int MixerAudioDevice::PlayStreamed(const AudioClip& clip, float volume, bool loop) {
    // As with channels: muted and held at once while paused.
    Mix_VolumeMusic(paused_ ? 0 : MixerVolume(volume));
    // The mixer has one music stream, so this replaces any that is playing. Here the count is of
    // plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0 means once.
    if (Mix_PlayMusic(clip.Stream(), loop ? -1 : 1) != 0) {
        log_.Error("Sound: cannot play " + clip.Name() + ": " + Mix_GetError());
        return 0;
    }
    if (paused_) {
        Mix_PauseMusic();
        Mix_VolumeMusic(MixerVolume(volume));
    }
    // Raising the count also makes the voice of the replaced stream stale.
    const int generation = ++generations_[kMusicChannel];
    return generation * (kChannels + 1) + kMusicChannel + 1;
}

int MixerAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!open_) return fallback_.Play(clip, volume, loop);
    // Streams branch off first because they hold no samples and would be refused by the next test.
    if (clip != nullptr && clip->Stream() != nullptr) return PlayStreamed(*clip, volume, loop);
    if (clip == nullptr || clip->Samples() == nullptr) {
        log_.Error("Sound: asked to play a clip that was not loaded" +
                   (clip ? " for the mixer (" + clip->Name() + ")" : std::string()));
        return 0;
    }
    // Paused channels count as busy. When none is free the new sound is dropped and no playing one
    // is cut off.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        log_.Warning("Sound: all " + std::to_string(kChannels) + " channels are busy; " + clip->Name() +
                     " is not played");
        return 0;
    }
    // While paused, start muted and hold the channel at once, so nothing leaks out before the pause.
    Mix_Volume(channel, paused_ ? 0 : MixerVolume(volume));
    if (Mix_PlayChannel(channel, clip->Samples(), loop ? -1 : 0) < 0) {
        log_.Error("Sound: cannot play " + clip->Name() + ": " + Mix_GetError());
        return 0;
    }
    if (paused_) {
        Mix_Pause(channel);
        // The wanted volume is restored once the channel is held, so the sound is audible after
        // the pause ends.
        Mix_Volume(channel, MixerVolume(volume));
    }
    const int generation = ++generations_[channel];
    // If kChannels were 8, the second use of channel 3 would give 2 * 9 + 3 + 1 = 22, and
    // ChannelOf would get back 21 % 9 = 3 and 21 / 9 = 2.
    return generation * (kChannels + 1) + channel + 1;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    const int channel = (voice - 1) % (kChannels + 1);
    const int generation = (voice - 1) / (kChannels + 1);
    // Another count means the channel has been used again since, so this voice is over.
    if (generations_[channel] != generation) return -1;
    // Paused sounds still count as playing, on channels and for the music stream alike.
    const bool playing = channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
    // A sound that ended by itself keeps its count until the channel is used again, so the mixer
    // has to be asked as well.
    return playing ? channel : -1;
}

void MixerAudioDevice::Stop(int voice) {
    if (!open_) return fallback_.Stop(voice);
    const int channel = ChannelOf(voice);
    // The music stream is tested first: its index is not negative either, but it is no mixer
    // channel. A stale voice gives -1 and does nothing.
    if (channel == kMusicChannel) {
        Mix_HaltMusic();
    } else if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (!open_) return fallback_.SetVolume(voice, volume);
    const int channel = ChannelOf(voice);
    if (channel == kMusicChannel) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    if (!open_) return fallback_.IsPlaying(voice);
    return ChannelOf(voice) >= 0;
}

void MixerAudioDevice::SetPaused(bool paused) {
    if (!open_) return fallback_.SetPaused(paused);
    // Remembered because pausing reaches only what is playing now; Play reads it to hold sounds
    // started later.
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudioDevice::Advance(float realSeconds) {
    // The device keeps its own time; only the stand-in needs the clock.
    if (!open_) fallback_.Advance(realSeconds);
}

}  // namespace engine
