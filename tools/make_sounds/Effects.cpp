// The little sounds of play. They are built from two gestures: a knock (a struck body whose
// pitch drops as it dies, like a wooden tile or a button) and a brush (noise swept through a
// band-pass, like a tile gliding over the board).

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Filters.h"
#include "Instruments.h"
#include "Mastering.h"
#include "Noise.h"
#include "Pieces.h"
#include "Reverb.h"

namespace tessaly::sounds {

namespace {

// A struck body: a quickly falling pitch that dies away in a few milliseconds.
struct Knock {
    double startHz;
    double endHz;
    double glideSeconds;  // how fast the pitch settles from start to end
    double fadeSeconds;   // how fast the knock dies
    double level;
    double overtone = 0.0;  // level of the bar's first, inharmonic overtone, which dies faster
};

// Noise through a band-pass whose centre sweeps, rising and falling in one smooth swell.
struct Brush {
    double fromHz;
    double toHz;
    double quality;
    double seconds;
    double peakAt;  // 0 to 1: where in its length the swell is loudest
    double level;
    std::uint32_t seed;
};

void addKnock(Signal& into, double at, const Knock& knock) {
    const std::size_t first = samplesIn(at);
    const std::size_t count = samplesIn(knock.fadeSeconds * 8.0);
    double phase = 0.0;
    double overtonePhase = 0.0;
    for (std::size_t i = 0; i < count && first + i < into.size(); ++i) {
        const double time = secondsAt(i);
        const double frequency = knock.endHz + (knock.startHz - knock.endHz) * std::exp(-time / knock.glideSeconds);
        const double attack = std::min(1.0, time / 0.0005);
        const double body = std::sin(2.0 * std::numbers::pi * phase);
        const double ring = knock.overtone * std::exp(-time / (knock.fadeSeconds * 0.3)) *
                            std::sin(2.0 * std::numbers::pi * overtonePhase);
        const double level = knock.level * attack * std::exp(-time / knock.fadeSeconds);
        into[first + i] += static_cast<float>(level * (body + ring));
        phase += frequency / kSampleRate;
        overtonePhase += 2.7 * frequency / kSampleRate;
    }
}

void addBrush(Signal& into, double at, const Brush& brush) {
    const std::size_t first = samplesIn(at);
    const std::size_t count = samplesIn(brush.seconds);
    SeededNoise noise(brush.seed);
    BandPass band(brush.fromHz, brush.quality);
    for (std::size_t i = 0; i < count && first + i < into.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        band.tune(brush.fromHz * std::pow(brush.toHz / brush.fromHz, progress));
        const double swell = progress < brush.peakAt
                                 ? std::sin(0.5 * std::numbers::pi * progress / brush.peakAt)
                                 : std::cos(0.5 * std::numbers::pi * (progress - brush.peakAt) / (1.0 - brush.peakAt));
        into[first + i] += static_cast<float>(brush.level * swell * swell * band.process(noise.sample()));
    }
}

void soften(Signal& sound, double cutoffHz) {
    LowPass filter(cutoffHz);
    for (float& sample : sound) sample = filter.process(sample);
}

// Centres the sound and rounds off its very first and last moments.
Signal finished(Signal sound, double fadeOutSeconds) {
    fadeEdgesAndCentre(sound, 0.001, fadeOutSeconds);
    return sound;
}

}  // namespace

Signal makeSlideSound() {
    Signal sound = silence(0.12);
    addBrush(sound, 0.0,
             {.fromHz = 700, .toHz = 1600, .quality = 1.2, .seconds = 0.1, .peakAt = 0.45, .level = 1.2, .seed = 1});
    // The tile settles into its cell with a light wooden tick.
    addKnock(
        sound, 0.082,
        {.startHz = 640, .endHz = 480, .glideSeconds = 0.004, .fadeSeconds = 0.009, .level = 0.5, .overtone = 0.3});
    addBrush(sound, 0.082,
             {.fromHz = 3000, .toHz = 2500, .quality = 1.5, .seconds = 0.004, .peakAt = 0.1, .level = 0.6, .seed = 2});
    soften(sound, 5000);
    return finished(std::move(sound), 0.012);
}

Signal makeButtonSound() {
    Signal sound = silence(0.08);
    // A bright pop that drops in pitch, over a little low body.
    addKnock(sound, 0.0, {.startHz = 1100, .endHz = 520, .glideSeconds = 0.008, .fadeSeconds = 0.016, .level = 1.0});
    addKnock(sound, 0.0, {.startHz = 300, .endHz = 260, .glideSeconds = 0.01, .fadeSeconds = 0.02, .level = 0.3});
    addBrush(sound, 0.0,
             {.fromHz = 2500, .toHz = 2000, .quality = 1.0, .seconds = 0.003, .peakAt = 0.1, .level = 0.4, .seed = 3});
    soften(sound, 6000);
    return finished(std::move(sound), 0.012);
}

Signal makeHintSound() {
    Signal sound = silence(0.5);
    const Bell bell(0.3);
    bell.play(sound, {0.0, static_cast<double>(note("A5")), 0.35, 0.8f});
    bell.play(sound, {0.07, static_cast<double>(note("E6")), 0.3, 0.65f});
    const Signal wet = Reverb({.size = 0.7, .damping = 0.5}).wetOf(sound);
    mixInto(sound, wet, 0, 0.25f);
    return finished(std::move(sound), 0.12);
}

Signal makeShuffleSound() {
    Signal sound = silence(0.45);
    SeededNoise chance(77);
    // Tiles clatter against each other, busiest in the middle of the shake.
    double at = 0.005;
    while (at < 0.37) {
        const double busy = std::sin(std::numbers::pi * at / 0.38);
        const double pitch = chance.between(700, 1400);
        const double level = chance.between(0.35, 1.0) * (0.3 + 0.7 * busy);
        addKnock(sound, at,
                 {.startHz = pitch * 1.3,
                  .endHz = pitch,
                  .glideSeconds = 0.002,
                  .fadeSeconds = chance.between(0.005, 0.009),
                  .level = level,
                  .overtone = 0.25});
        at += chance.between(0.018, 0.036);
    }
    addBrush(sound, 0.0,
             {.fromHz = 1800, .toHz = 3200, .quality = 0.8, .seconds = 0.42, .peakAt = 0.5, .level = 0.25, .seed = 78});
    soften(sound, 6000);
    return finished(std::move(sound), 0.03);
}

Signal makeUndoSound() {
    // A rising blip that dies quickly, then turned around: it swells in, falling in pitch,
    // and stops soft but short, like time running backwards.
    Signal sound = silence(0.18);
    double phase = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double time = secondsAt(i);
        const double frequency = 780.0 - 260.0 * std::exp(-time / 0.05);
        const double attack = std::min(1.0, time / 0.008);
        const double angle = 2.0 * std::numbers::pi * phase;
        const double tone = std::sin(angle) + 0.3 * std::sin(2.0 * angle);
        sound[i] = static_cast<float>(attack * std::exp(-time / 0.045) * tone);
        phase += frequency / kSampleRate;
    }
    std::reverse(sound.begin(), sound.end());
    soften(sound, 4000);
    return finished(std::move(sound), 0.004);
}

Signal makeMoveSound() {
    Signal sound = silence(0.1);
    addKnock(
        sound, 0.0,
        {.startHz = 440, .endHz = 300, .glideSeconds = 0.006, .fadeSeconds = 0.02, .level = 1.0, .overtone = 0.35});
    addBrush(sound, 0.0,
             {.fromHz = 2000, .toHz = 1500, .quality = 0.9, .seconds = 0.004, .peakAt = 0.1, .level = 0.4, .seed = 4});
    soften(sound, 3000);
    return finished(std::move(sound), 0.015);
}

Signal makeTileClickSound() {
    Signal sound = silence(0.05);
    addKnock(sound, 0.0, {.startHz = 2400, .endHz = 1800, .glideSeconds = 0.002, .fadeSeconds = 0.004, .level = 1.0});
    addBrush(sound, 0.0,
             {.fromHz = 4500, .toHz = 4000, .quality = 1.2, .seconds = 0.0025, .peakAt = 0.1, .level = 0.5, .seed = 5});
    soften(sound, 8000);
    return finished(std::move(sound), 0.008);
}

Signal makeRefuseSound() {
    // Two soft, low thuds a breath apart, the second lower: a gentle "uh-uh" for a
    // tap that cannot move anything, muffled so it never sounds like a mistake alarm.
    Signal sound = silence(0.2);
    addKnock(sound, 0.0, {.startHz = 260, .endHz = 210, .glideSeconds = 0.01, .fadeSeconds = 0.02, .level = 1.0});
    addKnock(sound, 0.09, {.startHz = 220, .endHz = 170, .glideSeconds = 0.01, .fadeSeconds = 0.022, .level = 0.8});
    soften(sound, 1800);
    return finished(std::move(sound), 0.02);
}

}  // namespace tessaly::sounds
