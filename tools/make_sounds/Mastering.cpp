/*
 * Finishes whole sounds in place by centring them, fading their edges and setting their level. The
 * scaling functions measure first and then apply one constant gain, so the waveform keeps its
 * shape. Scaling belongs after centring and fading, since both of those change the peak and the
 * loudness that it measures.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessaly::sounds {

namespace {

void scaleBy(Signal& sound, double gain) {
    const auto factor = static_cast<float>(gain);
    float* samples = sound.data();
    for (std::size_t i = 0; i < sound.size(); ++i) samples[i] *= factor;
}

double sumOfSquares(const Signal& sound) {
    const float* samples = sound.data();
    double sum = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

}  // namespace

void removeDc(Signal& sound) {
    if (sound.empty()) return;
    float* samples = sound.data();
    double sum = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) sum += samples[i];
    const auto mean = static_cast<float>(sum / static_cast<double>(sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i) samples[i] -= mean;
}

// Fades longer than the sound are cut to its size, and where the two overlap their gains multiply.
// A fade of zero length skips its loop, so the ramp never divides by zero.
void fadeEdgesAndCentre(Signal& sound, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t size = sound.size();
    const std::size_t fadeIn = std::min(samplesIn(fadeInSeconds), size);
    const std::size_t fadeOut = std::min(samplesIn(fadeOutSeconds), size);
    const auto ramp = [](std::size_t step, std::size_t steps) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(step) / static_cast<double>(steps));
    };
    std::vector<double> gain(size, 1.0);
    for (std::size_t i = 0; i < fadeIn; ++i) gain[i] *= ramp(i, fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) gain[size - 1 - i] *= ramp(i, fadeOut);

    // The offset is the mean of the faded sound, weighted by the fades themselves.
    float* samples = sound.data();
    double weightedSum = 0.0;
    double totalWeight = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        weightedSum += samples[i] * gain[i];
        totalWeight += gain[i];
    }
    // Taking this offset off before the gain makes the faded samples sum to zero while the faded
    // ends stay at zero. Centring after the fade would lift those ends and bring back a click.
    const double offset = totalWeight > 0.0 ? weightedSum / totalWeight : 0.0;
    for (std::size_t i = 0; i < size; ++i) samples[i] = static_cast<float>((samples[i] - offset) * gain[i]);
}

float peakOf(const Signal& sound) {
    const float* samples = sound.data();
    float peak = 0.0f;
    for (std::size_t i = 0; i < sound.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Pools the samples of both channels under one root, so a silent side lowers the result.
double rmsOf(const StereoSignal& sound) {
    const std::size_t count = sound.left.size() + sound.right.size();
    if (count == 0) return 0.0;
    return std::sqrt((sumOfSquares(sound.left) + sumOfSquares(sound.right)) / static_cast<double>(count));
}

void scaleToPeak(Signal& sound, double peakDecibels) {
    const float peak = peakOf(sound);
    // Silence has no peak to divide by and stays as it is.
    if (peak > 0.0f) scaleBy(sound, decibelsToGain(peakDecibels) / peak);
}

void scaleToLoudness(StereoSignal& sound, double rmsDecibels, double ceilingDecibels) {
    const double rms = rmsOf(sound);
    const double peak = std::max(peakOf(sound.left), peakOf(sound.right));
    if (rms <= 0.0 || peak <= 0.0) return;
    // The smaller gain wins, so the ceiling can leave the sound quieter than asked. With an rms of
    // 0.1 aimed at 0.2 and a peak of 0.8 under a ceiling of 0.9, the choice is between 2 and
    // 1.125, and 1.125 is used. Sharing it keeps the stereo balance.
    const double gain = std::min(decibelsToGain(rmsDecibels) / rms, decibelsToGain(ceilingDecibels) / peak);
    scaleBy(sound.left, gain);
    scaleBy(sound.right, gain);
}

}  // namespace tessaly::sounds
