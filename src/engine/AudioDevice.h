#pragma once
// Sound playback behind one interface: SDL_mixer on a real device, and a silent
// device that only keeps time, for tests, automation and machines without sound.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace engine {

class DecodedFiles;
class Log;

// A loaded sound: its name (the file's stem), its length, and for the mixer
// its decoded samples or, for a streamed clip, the open stream.
class AudioClip {
public:
    // Takes ownership of `samples` and `stream`; both may be nullptr for a clip that is only timed.
    AudioClip(std::string name, float lengthSeconds, Mix_Chunk* samples = nullptr, _Mix_Music* stream = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds.
    float Length() const { return length_; }
    Mix_Chunk* Samples() const { return samples_; }
    _Mix_Music* Stream() const { return stream_; }

private:
    std::string name_;
    float length_;
    Mix_Chunk* samples_;
    _Mix_Music* stream_;
};

// Plays clips on voices. A voice id stays tied to the one sound it started:
// once that sound is over, the id does nothing, even if its channel plays another.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A WAV file as a clip; nullptr and a logged error on failure.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& wav) = 0;
    // A long sound (music) read from its file while it plays, rather than decoded
    // whole into memory. One streamed clip sounds at a time: a new one ends the last.
    // Devices that keep no samples load it like any clip.
    virtual std::shared_ptr<AudioClip> LoadStreamed(const std::filesystem::path& file) { return LoadClip(file); }
    // Starts the clip at a volume from 0 to 1; a voice id above 0, or 0 (logged) when it cannot play.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    // 0..1, heard at once on a playing voice.
    virtual void SetVolume(int voice, float volume) = 0;
    // True while the voice's sound lasts, paused or not.
    virtual bool IsPlaying(int voice) const = 0;
    // Holds every voice while the app is in the background; sounds started meanwhile wait too.
    virtual void SetPaused(bool paused) = 0;
    // Called once per frame with the frame's real time.
    virtual void Advance(float realSeconds) = 0;

    // Sound files read ahead of use are taken from here before the disk is read.
    void UsePreloaded(DecodedFiles* preloaded) { preloaded_ = preloaded; }

protected:
    // The WAV's bytes as an SDL stream: from the preloaded files when they are there, else the file.
    SDL_RWops* OpenWav(const std::filesystem::path& wav, std::vector<std::uint8_t>& keep) const;

    DecodedFiles* preloaded_ = nullptr;
};

// No sound at all, but the same timing: a voice lasts as long as its clip,
// measured by Advance(); looping voices last until stopped; pausing stops the clock.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(Log& log) : log_(log) {}

    // Reads only the WAV's header and length; needs no audio device.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& wav) override;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override { voices_.erase(voice); }
    // Nothing is heard, so there is nothing to change.
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override { return voices_.contains(voice); }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float realSeconds) override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float elapsed = 0;
    };

    Log& log_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    bool paused_ = false;
};

// SDL_mixer at 44.1 kHz stereo with 32 channels. Without a usable sound device
// it logs a warning and keeps time like SilentAudioDevice.
class MixerAudioDevice : public AudioDevice {
public:
    explicit MixerAudioDevice(Log& log);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // Whether a real device is open (false: standing in silently).
    bool HasDevice() const { return open_; }

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& wav) override;
    std::shared_ptr<AudioClip> LoadStreamed(const std::filesystem::path& file) override;
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;
    void Advance(float realSeconds) override;

    static constexpr int kChannels = 32;

private:
    // The mixer channel still playing the voice's sound, or -1 once it is over or replaced;
    // kMusicChannel for the streamed clip's voice.
    int ChannelOf(int voice) const;
    int PlayStreamed(const AudioClip& clip, float volume, bool loop);

    // The mixer's one music stream, counted as a channel after the others.
    static constexpr int kMusicChannel = kChannels;

    Log& log_;
    bool open_ = false;
    bool paused_ = false;
    // How many sounds each channel (and the music stream) has started; voice ids encode channel and count.
    std::vector<int> generations_;
    SilentAudioDevice fallback_;
};

}  // namespace engine
