#pragma once
// Sample buffers and the little arithmetic every sound shares: time, pitch, loudness.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tessaly::sounds {

// Every sound the game ships is rendered at this rate.
inline constexpr int kSampleRate = 44100;

// One channel of audio, nominally within [-1, 1].
using Signal = std::vector<float>;

// Two channels of equal length; only the music is stereo.
struct StereoSignal {
    Signal left;
    Signal right;
};

// The number of samples in a span of time, rounded to the nearest sample.
inline std::size_t samplesIn(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

inline double secondsAt(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

inline Signal silence(double seconds) { return Signal(samplesIn(seconds), 0.0f); }

inline double decibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

// Equal-tempered frequency of a MIDI note number (69 is A4 at 440 Hz); fractions detune.
inline double frequencyOf(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

// The MIDI number of a note written the way musicians do, such as "C4", "Bb3" or "F#5".
// Evaluated while compiling, so a misspelt note in a score stops the build.
consteval int note(std::string_view name) {
    if (name.size() < 2) throw std::invalid_argument("a note is a letter and an octave");
    constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("a note starts with a letter from A to G");
    int semitone = kSemitoneOfLetter[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == 'b' || name[at] == '#') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
        throw std::invalid_argument("a note ends with a single octave digit");
    return (name[at] - '0' + 1) * 12 + semitone;
}

// Loops over whole sounds, here and elsewhere, walk plain pointers: the tool runs in every
// build, unoptimised and sanitised ones too, where each container call costs.

// Adds `source` times `gain` into `target` from sample `offset` on; whatever would fall past
// the end of `target` is dropped.
inline void mixInto(Signal& target, const Signal& source, std::size_t offset, float gain = 1.0f) {
    if (offset >= target.size()) return;
    const std::size_t count = std::min(source.size(), target.size() - offset);
    const float* from = source.data();
    float* to = target.data() + offset;
    for (std::size_t i = 0; i < count; ++i) to[i] += gain * from[i];
}

}  // namespace tessaly::sounds
