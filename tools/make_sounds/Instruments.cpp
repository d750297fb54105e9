#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Filters.h"
#include "Noise.h"
#include "Oscillator.h"

namespace tessaly::sounds {

namespace {

// Overtones above this would only hiss or fold back as aliases.
constexpr double kHighestPartialHz = 16000.0;

double centsToRatio(double cents) { return std::exp2(cents / 1200.0); }

// A seed that differs from note to note, so no two notes share the same noise or phases.
std::uint32_t seedFor(const Note& note, std::uint32_t salt) {
    const auto when = static_cast<std::uint32_t>(samplesIn(note.start));
    const auto pitch = static_cast<std::uint32_t>(note.pitch * 16.0);
    return when * 2654435761u + pitch + salt;
}

// Adds `voice()` scaled by the envelope for every sample of the note's life. The voice keeps
// oscillators, so it is called once per sample, in order. The envelope moves slowly next to
// the waveform, so it is worked out every few samples and drawn straight in between.
template <typename Voice>
void addNote(Signal& into, const Note& note, const Envelope& envelope, Voice&& voice) {
    constexpr std::size_t kEnvelopeStep = 32;
    const std::size_t first = samplesIn(note.start);
    if (first >= into.size()) return;
    const std::size_t count = std::min(samplesIn(envelope.lifetime(note.length)), into.size() - first);
    float* out = into.data() + first;
    for (std::size_t block = 0; block < count; block += kEnvelopeStep) {
        const double from = envelope.levelAt(secondsAt(block), note.length);
        const double to = envelope.levelAt(secondsAt(block + kEnvelopeStep), note.length);
        const double slope = (to - from) / kEnvelopeStep;
        const std::size_t end = std::min(block + kEnvelopeStep, count);
        for (std::size_t i = block; i < end; ++i)
            out[i] += static_cast<float>((from + slope * static_cast<double>(i - block)) * voice());
    }
}

// A sine overtone that dies away on its own, at its own pace.
class FadingPartial {
public:
    FadingPartial(double frequency, double level, double fadeSeconds)
        : oscillator_(Wavetable::sine(), frequency), level_(level), fade_(fadeSeconds) {}

    float next() { return static_cast<float>(oscillator_.next() * level_ * fade_.next()); }

private:
    Oscillator oscillator_;
    double level_;
    Decay fade_;
};

// Overtones given as (ratio to the fundamental, level, fade time).
struct PartialShape {
    double ratio;
    double level;
    double fadeSeconds;
};

std::vector<FadingPartial> partialsOf(double fundamental, std::span<const PartialShape> shapes) {
    std::vector<FadingPartial> partials;
    for (const PartialShape& shape : shapes)
        if (fundamental * shape.ratio < kHighestPartialHz)
            partials.emplace_back(fundamental * shape.ratio, shape.level, shape.fadeSeconds);
    return partials;
}

float sumOf(std::vector<FadingPartial>& partials) {
    FadingPartial* partial = partials.data();
    float sum = 0.0f;
    for (std::size_t k = 0; k < partials.size(); ++k) sum += partial[k].next();
    return sum;
}

// The soft knock of a yarn mallet meeting the bar: a few milliseconds of muffled noise.
void addMalletKnock(Signal& into, const Note& note) {
    constexpr double kKnockSeconds = 0.015;
    const std::size_t first = samplesIn(note.start);
    const std::size_t count = samplesIn(kKnockSeconds);
    SeededNoise noise(seedFor(note, 11));
    LowPass felt(1500.0);
    Decay fade(0.003);
    for (std::size_t i = 0; i < count && first + i < into.size(); ++i) {
        const double attack = std::min(1.0, static_cast<double>(i) / 40.0);
        const double level = 0.05 * note.velocity * attack * fade.next();
        into[first + i] += static_cast<float>(level * felt.process(noise.sample()));
    }
}

}  // namespace

void Instrument::playAll(Signal& into, std::span<const Note> notes) const {
    for (const Note& note : notes) play(into, note);
}

void ElectricPiano::play(Signal& into, const Note& note) const {
    const double frequency = frequencyOf(note.pitch);
    const double velocity = note.velocity;
    // Low notes ring longer than high ones, as on the real instrument.
    const double ring = std::clamp(1.8 * std::sqrt(261.6 / frequency), 0.5, 3.0);
    const Envelope envelope{.attack = 0.004, .decay = ring, .sustain = 0.0, .release = releaseSeconds()};
    Oscillator carrier(Wavetable::sine(), frequency);
    Oscillator chorus(Wavetable::sine(), frequency * centsToRatio(4.0));
    Oscillator modulator(Wavetable::sine(), frequency);
    const double tineLevel = frequency * 7.0 < kHighestPartialHz ? 0.06 * velocity : 0.0;
    Oscillator tine(Wavetable::sine(), frequency * 7.0);
    // The modulation depth is the brightness: strong at the strike, nearly pure later.
    Decay brightness(0.3);
    Decay tineFade(0.025);
    addNote(into, note, envelope, [&] {
        const double depth = (0.15 + 0.75 * velocity * brightness.next()) / (2.0 * std::numbers::pi);
        const double shift = depth * modulator.next();
        const double body = 0.7 * carrier.nextShifted(shift) + 0.3 * chorus.nextShifted(0.8 * shift);
        const double ping = tineLevel * tineFade.next() * tine.next();
        return velocity * (body + ping);
    });
}

void Marimba::play(Signal& into, const Note& note) const {
    const double frequency = frequencyOf(note.pitch);
    const double velocity = note.velocity;
    const double ring = std::clamp(0.55 * std::sqrt(440.0 / frequency), 0.2, 1.2);
    // A tuned bar's overtones sit near four and ten times its note and die much sooner.
    const PartialShape bar[] = {
        {1.0, 1.0, ring},
        {3.93, 0.10 * velocity, ring * 0.22},
        {9.2, 0.03 * velocity, ring * 0.08},
    };
    std::vector<FadingPartial> partials = partialsOf(frequency, bar);
    const Envelope envelope{.attack = 0.0015, .decay = 0.0, .sustain = 1.0, .release = releaseSeconds()};
    addNote(into, note, envelope, [&] { return velocity * sumOf(partials); });
    addMalletKnock(into, note);
}

void WarmPad::play(Signal& into, const Note& note) const {
    // A sawtooth with its upper harmonics thinned out: warm, with no edge to filter away.
    static const Wavetable mellowSaw{1.0, 0.38, 0.16, 0.07, 0.03, 0.012};
    const double frequency = frequencyOf(note.pitch);
    SeededNoise phases(seedFor(note, seed_));
    Oscillator flat(mellowSaw, frequency * centsToRatio(-detuneCents_), phases.between(0.0, 1.0));
    Oscillator sharp(mellowSaw, frequency * centsToRatio(detuneCents_), phases.between(0.0, 1.0));
    const Envelope envelope{.attack = 0.8, .decay = 1.5, .sustain = 0.75, .release = releaseSeconds()};
    addNote(into, note, envelope, [&] { return 0.5f * note.velocity * (flat.next() + sharp.next()); });
}

void SoftBass::play(Signal& into, const Note& note) const {
    // A few low harmonics let the line be heard on small speakers that cannot play the root.
    static const Wavetable roundBass{1.0, 0.3, 0.1, 0.04};
    Oscillator voice(roundBass, frequencyOf(note.pitch));
    LowPass soften(700.0);
    const Envelope envelope{.attack = 0.015, .decay = 0.6, .sustain = 0.5, .release = releaseSeconds()};
    addNote(into, note, envelope, [&] { return note.velocity * soften.process(voice.next()); });
}

void Bell::play(Signal& into, const Note& note) const {
    const double frequency = frequencyOf(note.pitch);
    // The overtones of a free bar; the twin a hair above the fundamental makes it shimmer.
    const PartialShape glass[] = {
        {1.0, 1.0, ringSeconds_},           {1.0 + 1.3 / frequency, 0.35, ringSeconds_},
        {2.756, 0.5, ringSeconds_ * 0.55},  {5.404, 0.25, ringSeconds_ * 0.3},
        {8.933, 0.12, ringSeconds_ * 0.18},
    };
    std::vector<FadingPartial> partials = partialsOf(frequency, glass);
    const Envelope envelope{.attack = 0.0015, .decay = 0.0, .sustain = 1.0, .release = releaseSeconds()};
    addNote(into, note, envelope, [&] { return 0.5 * note.velocity * sumOf(partials); });
}

}  // namespace tessaly::sounds
