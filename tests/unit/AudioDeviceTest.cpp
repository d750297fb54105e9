/*
 * Writes short WAV files and plays them through the audio devices. The contract tests run one set
 * of bodies against both SilentAudioDevice and MixerAudioDevice; two more fixtures then check what
 * is particular to each. Time in the silent device moves only when a test calls AdvanceBy, while
 * the mixer plays through SDL in real time, so clips for it are long or looping where they must
 * not end by themselves. What a device refuses or falls back to is checked through its log.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Log.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryFolder;

// Used for the header and for the number of frames alike, so a clip's length is its frame count
// divided by this.
constexpr int kSampleRate = 44100;

// Writes the lowest `bytes` bytes of the value, least significant first, as WAV requires. 44100 is
// 0xAC44, so four bytes give 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a 16-bit PCM WAV of a quiet 440 Hz tone lasting `seconds`.
std::filesystem::path WriteWav(const std::filesystem::path& file, float seconds, int channels = 1) {
    // Rounded rather than cut off, so a product just under a whole number does not lose a frame.
    // 0.5 s gives 22050 frames.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * kSampleRate));
    // One 16-bit sample for each channel: 2 bytes in mono, 4 in stereo.
    const std::uint32_t blockAlign = 2 * static_cast<std::uint32_t>(channels);
    const std::uint32_t dataBytes = frames * blockAlign;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of format block, 8
    // of data header, then the samples. Half a second in mono has 44100 data bytes, so 44136 is
    // written.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // size of the format block
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, kSampleRate, 4);
    PutLittleEndian(out, kSampleRate * blockAlign, 4);  // bytes per second
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, 16, 2);  // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * 440 * frame / kSampleRate;
        // Going through int16_t first keeps negative samples in two's complement: -1 becomes
        // 0xFFFF. Converting a negative double straight to an unsigned type would be undefined.
        const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(phase)));
        for (int channel = 0; channel < channels; ++channel) PutLittleEndian(out, sample, 2);
    }
    // The stream is closed as the function returns, so the caller can load the complete file at
    // once.
    return file;
}

// A log that keeps its lines to itself, quiet from the first line on.
struct QuietLog : Log {
    QuietLog() { SetEcho(false); }
};

// Advances the device's clock in frame-sized steps.
void AdvanceBy(AudioDevice& device, float seconds, float step = 1.0f / 60) {
    // The last step is shortened so that the steps add up to `seconds`: 0.02 s becomes one step of
    // 1/60 s and one of about 0.0033 s. The small tolerance prevents an extra sliver of a frame
    // when rounding leaves the sum just short.
    for (float done = 0; done < seconds - 1e-6f; done += step) device.Advance(std::min(step, seconds - done));
}

// What both devices promise, whichever plays the sound.
template <class Device>
class AudioDeviceContractTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    QuietLog log;
    // Declared after the log it is given, so it is built later and destroyed earlier.
    Device device{log};
};

using DeviceKinds = ::testing::Types<SilentAudioDevice, MixerAudioDevice>;
// Each TYPED_TEST of this suite runs once per listed device. The fixture is a template base, which
// is why the bodies reach its members through `this->`.
TYPED_TEST_SUITE(AudioDeviceContractTest, DeviceKinds);

// The name is the file name without its extension. Mono and stereo clips are mixed because a
// length worked out without the channel count would be wrong by a factor of two.
TYPED_TEST(AudioDeviceContractTest, ClipKnowsItsNameAndLength) {
    struct Case {
        const char* name;
        float seconds;
        int channels;
    };
    for (const Case& c : {Case{"eff_button", 0.5f, 1}, Case{"bg_win", 0.25f, 2}, Case{"bg_music", 1.5f, 2}}) {
        SCOPED_TRACE(c.name);
        const auto clip =
            this->device.LoadClip(WriteWav(this->folder / (std::string(c.name) + ".wav"), c.seconds, c.channels));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
    }
}

TYPED_TEST(AudioDeviceContractTest, UnreadableClipsAreLoggedByName) {
    // Starts with a genuine RIFF tag, so looking at the first four bytes is not enough to refuse
    // it.
    const auto notSound = this->folder.Write("notes.wav", "RIFF but not really a wave file");
    for (const auto& file : {this->folder / "missing.wav", notSound}) {
        EXPECT_EQ(this->device.LoadClip(file), nullptr);
        EXPECT_TRUE(this->log.Contains(LogLevel::Error, file.string())) << file;
        // Without this, the line left by LoadClip would satisfy the check on LoadStreamed.
        this->log.Clear();
        EXPECT_EQ(this->device.LoadStreamed(file), nullptr);
        EXPECT_TRUE(this->log.Contains(LogLevel::Error, file.string())) << file;
    }
}

TYPED_TEST(AudioDeviceContractTest, AStreamedClipPlaysBesideEffectsUntilStoppedAndWaitsWhilePaused) {
    const auto music = this->device.LoadStreamed(WriteWav(this->folder / "bg_music.wav", 1.5f, 2));
    // Not looping, so it has to be longer than the test takes on the mixer, where time passes
    // without Advance.
    const auto effect = this->device.LoadClip(WriteWav(this->folder / "eff_slide.wav", 3.0f));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(music->Name(), "bg_music");
    EXPECT_NEAR(music->Length(), 1.5f, 1e-3);

    const int tune = this->device.Play(music, 0.5f, true);
    const int slide = this->device.Play(effect, 1.0f, false);
    // Voice ids are positive; 0 stands for no voice.
    ASSERT_GT(tune, 0);
    ASSERT_GT(slide, 0);
    EXPECT_NE(tune, slide);
    this->device.SetPaused(true);
    EXPECT_TRUE(this->device.IsPlaying(tune));
    this->device.SetVolume(tune, 0.1f);
    this->device.SetPaused(false);
    EXPECT_TRUE(this->device.IsPlaying(tune));

    this->device.Stop(tune);
    EXPECT_FALSE(this->device.IsPlaying(tune));
    EXPECT_TRUE(this->device.IsPlaying(slide));
}

// Both voices come from the same clip, so stopping has to go by voice id and not by clip.
TYPED_TEST(AudioDeviceContractTest, StoppingOneVoiceLeavesTheOthersPlaying) {
    const auto clip = this->device.LoadClip(WriteWav(this->folder / "long.wav", 3.0f));
    ASSERT_NE(clip, nullptr);
    const int first = this->device.Play(clip, 1.0f, false);
    const int second = this->device.Play(clip, 0.5f, true);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(this->device.IsPlaying(first));
    EXPECT_TRUE(this->device.IsPlaying(second));

    this->device.Stop(first);
    EXPECT_FALSE(this->device.IsPlaying(first));
    EXPECT_TRUE(this->device.IsPlaying(second));
    this->device.Stop(second);
    EXPECT_FALSE(this->device.IsPlaying(second));
}

TYPED_TEST(AudioDeviceContractTest, AFinishedVoiceIdNeverReachesALaterSound) {
    const auto clip = this->device.LoadClip(WriteWav(this->folder / "long.wav", 3.0f));
    ASSERT_NE(clip, nullptr);
    const int earlier = this->device.Play(clip, 1.0f, false);
    this->device.Stop(earlier);
    const int later = this->device.Play(clip, 1.0f, true);  // may well reuse the freed channel
    ASSERT_GT(later, 0);
    EXPECT_NE(later, earlier);
    EXPECT_FALSE(this->device.IsPlaying(earlier));

    // If an id were just a channel number, these two calls would silence and stop `later`. They
    // must have no effect.
    this->device.SetVolume(earlier, 0.0f);
    this->device.Stop(earlier);
    EXPECT_TRUE(this->device.IsPlaying(later));
}

// A sound started during a pause gets a voice as well; it waits for the end of the pause with the
// others.
TYPED_TEST(AudioDeviceContractTest, PausedVoicesStillCountAsPlaying) {
    const auto clip = this->device.LoadClip(WriteWav(this->folder / "long.wav", 3.0f));
    ASSERT_NE(clip, nullptr);
    const int before = this->device.Play(clip, 1.0f, false);
    this->device.SetPaused(true);
    const int during = this->device.Play(clip, 1.0f, false);
    EXPECT_TRUE(this->device.IsPlaying(before));
    EXPECT_TRUE(this->device.IsPlaying(during));
    this->device.SetPaused(false);
    EXPECT_TRUE(this->device.IsPlaying(before));
    EXPECT_TRUE(this->device.IsPlaying(during));
}

TYPED_TEST(AudioDeviceContractTest, NothingToPlayGivesNoVoiceAndAnError) {
    EXPECT_EQ(this->device.Play(nullptr, 1.0f, false), 0);
    EXPECT_TRUE(this->log.Contains(LogLevel::Error, "not loaded"));
    // 0 is what a failed Play returns, so callers may pass it on without checking. Ids that were
    // never handed out must be ignored in the same way.
    for (int unknown : {0, -4, 123456}) {
        EXPECT_FALSE(this->device.IsPlaying(unknown));
        this->device.Stop(unknown);
        this->device.SetVolume(unknown, 0.5f);
    }
}

// ---- The silent device's clock -----------------------------------------------------

class SilentAudioDeviceTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, so the tests check the clip for null themselves.
    SilentAudioDeviceTest() { halfSecond = device.LoadClip(WriteWav(folder / "half.wav", 0.5f)); }

    TemporaryFolder folder;
    QuietLog log;
    SilentAudioDevice device{log};
    std::shared_ptr<AudioClip> halfSecond;
};

// Checks at 0.49 s and 0.51 s: 10 ms on either side of the end leaves room for rounding in the
// summed frame steps.
TEST_F(SilentAudioDeviceTest, VoiceLastsExactlyAsLongAsItsClip) {
    ASSERT_NE(halfSecond, nullptr);
    const int voice = device.Play(halfSecond, 1.0f, false);
    AdvanceBy(device, 0.49f);
    EXPECT_TRUE(device.IsPlaying(voice));
    AdvanceBy(device, 0.02f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentAudioDeviceTest, LoopingVoicePlaysUntilStopped) {
    ASSERT_NE(halfSecond, nullptr);
    const int voice = device.Play(halfSecond, 1.0f, true);
    // Twenty times the length of the clip.
    AdvanceBy(device, 10.0f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
}

// The first voice has played 0.3 s when the pause begins, and the 5 s that follow add nothing. The
// voice started during the pause begins at 0: after 0.25 s more it is still playing, and after
// another 0.3 s it has passed 0.5 s.
TEST_F(SilentAudioDeviceTest, PauseStopsTheClockForEveryVoice) {
    ASSERT_NE(halfSecond, nullptr);
    const int started = device.Play(halfSecond, 1.0f, false);
    AdvanceBy(device, 0.3f);
    device.SetPaused(true);
    const int startedWhilePaused = device.Play(halfSecond, 1.0f, false);
    AdvanceBy(device, 5.0f);
    EXPECT_TRUE(device.IsPlaying(started));
    EXPECT_TRUE(device.IsPlaying(startedWhilePaused));

    device.SetPaused(false);
    AdvanceBy(device, 0.25f);
    EXPECT_FALSE(device.IsPlaying(started));  // 0.3 + 0.25 of 0.5 s
    EXPECT_TRUE(device.IsPlaying(startedWhilePaused));
    AdvanceBy(device, 0.3f);
    EXPECT_FALSE(device.IsPlaying(startedWhilePaused));
}

// ---- The mixer -----------------------------------------------------------------------

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    // The device is left out of this fixture: each test builds its own, so one of them can change
    // the environment before SDL audio starts.
    TemporaryFolder folder;
    QuietLog log;
};

TEST_F(MixerAudioDeviceTest, RunsOutOfChannelsGracefully) {
    MixerAudioDevice device(log);
    // Without a device the class only keeps time, so there would be no channels to fill.
    if (!device.HasDevice()) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
    const auto clip = device.LoadClip(WriteWav(folder / "loop.wav", 0.2f));
    ASSERT_NE(clip, nullptr);
    std::vector<int> voices;
    // Looping keeps every channel taken; a 0.2 s clip played once could end and free its channel
    // before the last one is filled.
    for (int i = 0; i < MixerAudioDevice::kChannels; ++i) voices.push_back(device.Play(clip, 0.1f, true));
    EXPECT_TRUE(std::ranges::all_of(voices, [](int voice) { return voice > 0; }));

    // A full mixer refuses the new sound and does not cut off one that is playing. That is logged
    // as a warning, not an error.
    EXPECT_EQ(device.Play(clip, 0.1f, true), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "channels are busy"));

    device.Stop(voices.front());
    EXPECT_GT(device.Play(clip, 0.1f, true), 0);
}

TEST_F(MixerAudioDeviceTest, NothingSoundsWhileTheAppIsInTheBackground) {
    MixerAudioDevice device(log);
    if (!device.HasDevice()) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
    const auto clip = device.LoadClip(WriteWav(folder / "bg_music.wav", 3.0f));
    ASSERT_NE(clip, nullptr);
    device.Play(clip, 1.0f, true);
    device.SetPaused(true);
    device.Play(clip, 1.0f, false);
    // With -1, Mix_Paused gives the number of paused channels, so both sounds have to be counted.
    EXPECT_EQ(Mix_Paused(-1), 2);  // the sound started in the background waits too
    device.SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// SDL_mixer has a single music stream, so unlike effects two streamed clips cannot play together.
// The voice id of the replaced clip must stop counting as playing.
TEST_F(MixerAudioDeviceTest, ANewStreamedClipEndsTheOneBefore) {
    MixerAudioDevice device(log);
    if (!device.HasDevice()) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
    const auto music = device.LoadStreamed(WriteWav(folder / "bg_music.wav", 3.0f));
    const auto win = device.LoadStreamed(WriteWav(folder / "bg_win.wav", 3.0f));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(win, nullptr);
    const int first = device.Play(music, 1.0f, true);
    const int second = device.Play(win, 1.0f, false);
    ASSERT_GT(second, 0);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    device.Stop(first);  // long over: must not stop what plays now
    EXPECT_TRUE(device.IsPlaying(second));

    device.SetPaused(true);
    // SDL_mixer pauses music separately from the channels, so Mix_Paused would not show this.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    device.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

// Clips from either device can be handed to Play, so a mix-up compiles and has to be refused at
// run time, with the clip's name in the log.
TEST_F(MixerAudioDeviceTest, RefusesClipsItDidNotDecode) {
    MixerAudioDevice device(log);
    if (!device.HasDevice()) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
    SilentAudioDevice silent(log);
    const auto timedOnly = silent.LoadClip(WriteWav(folder / "eff_hint.wav", 0.2f));
    ASSERT_NE(timedOnly, nullptr);
    EXPECT_EQ(device.Play(timedOnly, 1.0f, false), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "eff_hint"));
}

TEST_F(MixerAudioDeviceTest, WithoutASoundCardItKeepsTimeSilently) {
    // Must come before the device, because SDL picks its driver when audio is opened. As it is
    // also destroyed after the device, the old value returns once the device is gone.
    const ScopedEnvironmentVariable noDriver("SDL_AUDIODRIVER", "no-such-driver");
    MixerAudioDevice device(log);
    EXPECT_FALSE(device.HasDevice());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playing silently"));

    const auto clip = device.LoadClip(WriteWav(folder / "half.wav", 0.5f));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3);
    const int voice = device.Play(clip, 1.0f, false);
    EXPECT_GT(voice, 0);
    // In this state Advance moves the clock as in the silent device: 0.4 s is inside the 0.5 s
    // clip, 0.6 s is past it.
    AdvanceBy(device, 0.4f);
    EXPECT_TRUE(device.IsPlaying(voice));
    AdvanceBy(device, 0.2f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
