// The background tune: sixteen bars in F major at an easy walking pace. A pad holds the
// chords, a soft bass walks the roots, a marimba ripples through the chord tones and an
// electric piano sings the melody, all in a gentle room.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "Instruments.h"
#include "Mastering.h"
#include "Noise.h"
#include "Pieces.h"
#include "Reverb.h"

namespace tessaly::sounds {

namespace {

constexpr double kSecondsPerBeat = 60.0 / 108.0;  // an unhurried 108 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * kBeatsPerBar * kSecondsPerBeat;
constexpr double kRingOutSeconds = 4.0;  // time for the last notes to die, folded onto the start

// How hard each part plays: the melody leads and the others accompany. The bass is kept
// light, as a phone speaker barely reproduces its fundamentals and only its overtones carry.
constexpr float kMelodyTouch = 0.5f;
constexpr float kPadTouch = 0.18f;
constexpr float kBassTouch = 0.3f;
constexpr float kMarimbaTouch = 0.2f;

// A chord as the pad voices it, with the root the bass plays.
struct Chord {
    int bar;  // counted from 1, as on a lead sheet
    double beat;
    double beats;
    std::array<int, 4> voicing;
    int root;
};

constexpr std::array<int, 4> kFmaj7 = {note("F3"), note("A3"), note("C4"), note("E4")};
constexpr std::array<int, 4> kAm7 = {note("G3"), note("A3"), note("C4"), note("E4")};
constexpr std::array<int, 4> kBbmaj7 = {note("Bb3"), note("D4"), note("F4"), note("A4")};
constexpr std::array<int, 4> kC6 = {note("G3"), note("C4"), note("E4"), note("A4")};
constexpr std::array<int, 4> kDm7 = {note("A3"), note("C4"), note("D4"), note("F4")};
constexpr std::array<int, 4> kGm7 = {note("G3"), note("Bb3"), note("D4"), note("F4")};
constexpr std::array<int, 4> kC7sus4 = {note("G3"), note("Bb3"), note("C4"), note("F4")};
constexpr std::array<int, 4> kCsus4 = {note("G3"), note("C4"), note("F4"), note("G4")};
constexpr std::array<int, 4> kC = {note("G3"), note("C4"), note("E4"), note("G4")};

// The last chord leans on C, so the loop falls home to F as it starts again.
constexpr Chord kChords[] = {
    {1, 0, 4, kFmaj7, note("F2")},    {2, 0, 4, kAm7, note("A2")},    {3, 0, 4, kBbmaj7, note("Bb2")},
    {4, 0, 4, kC6, note("C3")},       {5, 0, 4, kDm7, note("D3")},    {6, 0, 4, kAm7, note("A2")},
    {7, 0, 4, kBbmaj7, note("Bb2")},  {8, 0, 2, kGm7, note("G2")},    {8, 2, 2, kC7sus4, note("C3")},
    {9, 0, 4, kFmaj7, note("F2")},    {10, 0, 4, kAm7, note("A2")},   {11, 0, 4, kDm7, note("D3")},
    {12, 0, 4, kBbmaj7, note("Bb2")}, {13, 0, 4, kGm7, note("G2")},   {14, 0, 4, kAm7, note("A2")},
    {15, 0, 4, kBbmaj7, note("Bb2")}, {16, 0, 2, kCsus4, note("C3")}, {16, 2, 2, kC, note("C3")},
};

// A note of the tune, placed in bars and beats.
struct TuneNote {
    int bar;
    double beat;
    int pitch;
    double beats;
};

// Two eight-bar phrases; the second answers the first a little higher and ends open, with
// a pickup that leads back into bar 1.
constexpr TuneNote kMelody[] = {
    {1, 0, note("C5"), 1},     {1, 1, note("A4"), 0.5}, {1, 1.5, note("C5"), 0.5}, {1, 2, note("G5"), 1.5},
    {1, 3.5, note("E5"), 0.5}, {2, 0, note("E5"), 2.5}, {2, 2.5, note("D5"), 0.5}, {2, 3, note("C5"), 1},
    {3, 0, note("D5"), 1},     {3, 1, note("F5"), 1},   {3, 2, note("A5"), 1.5},   {3, 3.5, note("G5"), 0.5},
    {4, 0, note("G5"), 2},     {4, 2, note("E5"), 1.5}, {5, 0, note("F5"), 1},     {5, 1, note("E5"), 0.5},
    {5, 1.5, note("D5"), 0.5}, {5, 2, note("A4"), 2},   {6, 0, note("C5"), 1},     {6, 1, note("E5"), 1},
    {6, 2, note("G5"), 2},     {7, 0, note("F5"), 1.5}, {7, 1.5, note("D5"), 0.5}, {7, 2, note("F5"), 1},
    {7, 3, note("A5"), 1},     {8, 0, note("G5"), 2.5}, {9, 0, note("A5"), 1},     {9, 1, note("G5"), 0.5},
    {9, 1.5, note("E5"), 0.5}, {9, 2, note("C5"), 2},   {10, 0, note("E5"), 1},    {10, 1, note("G5"), 1},
    {10, 2, note("A5"), 1},    {10, 3, note("G5"), 1},  {11, 0, note("F5"), 2},    {11, 2, note("A5"), 1},
    {11, 3, note("F5"), 1},    {12, 0, note("D5"), 3},  {12, 3, note("C5"), 1},    {13, 0, note("D5"), 1},
    {13, 1, note("Bb4"), 1},   {13, 2, note("D5"), 1},  {13, 3, note("F5"), 1},    {14, 0, note("E5"), 2},
    {14, 2, note("C5"), 2},    {15, 0, note("D5"), 1},  {15, 1, note("C5"), 0.5},  {15, 1.5, note("A4"), 0.5},
    {15, 2, note("C5"), 2},    {16, 3, note("G4"), 1},
};

// Which chord tone the marimba plays on each eighth of a bar (-1 rests). The first phrase
// is sparse; the second ripples more.
constexpr std::array<int, 8> kSparseRipple = {0, -1, -1, 2, 1, -1, 3, -1};
constexpr std::array<int, 8> kFullRipple = {0, 1, 2, 3, 2, 1, 3, 2};

double secondsAtBeat(int bar, double beat) { return ((bar - 1) * kBeatsPerBar + beat) * kSecondsPerBeat; }

const Chord& chordAt(double seconds) {
    const Chord* sounding = &kChords[0];
    for (const Chord& chord : kChords)
        if (secondsAtBeat(chord.bar, chord.beat) <= seconds + 1e-9) sounding = &chord;
    return *sounding;
}

// Small, repeatable nudges in timing and touch, so the parts breathe like a player. Nothing
// moves before the start of the loop.
class Humaniser {
public:
    explicit Humaniser(std::uint32_t seed) : noise_(seed) {}
    Note nudge(Note note, double timing, float touch) {
        note.start = std::max(0.0, note.start + noise_.between(-timing, timing));
        note.velocity = static_cast<float>(note.velocity * (1.0 + noise_.between(-touch, touch)));
        return note;
    }

private:
    SeededNoise noise_;
};

// The pad's notes recur from chord to chord, so each pitch held for each length is rendered
// once and laid down wherever it sounds. Notes are held a touch longer than their chord, so
// the chords melt into each other.
Signal renderPad(const WarmPad& pad) {
    Signal part = silence(kLoopSeconds + kRingOutSeconds);
    std::map<std::pair<int, double>, Signal> rendered;
    for (const Chord& chord : kChords) {
        const double held = chord.beats * kSecondsPerBeat + 0.1;
        for (int pitch : chord.voicing) {
            auto [entry, isNew] = rendered.try_emplace({pitch, held});
            Signal& sound = entry->second;
            if (isNew) {
                const Note note{0.0, static_cast<double>(pitch), held, kPadTouch};
                sound = silence(pad.soundingSeconds(note));
                pad.play(sound, note);
            }
            mixInto(part, sound, samplesIn(secondsAtBeat(chord.bar, chord.beat)));
        }
    }
    return part;
}

std::vector<Note> bassNotes() {
    Humaniser humaniser(7);
    std::vector<Note> notes;
    for (const Chord& chord : kChords) {
        const double start = secondsAtBeat(chord.bar, chord.beat);
        const Note root{start, static_cast<double>(chord.root), 1.5 * kSecondsPerBeat, kBassTouch};
        notes.push_back(humaniser.nudge(root, 0.004, 0.05f));
        if (chord.beats >= 4) {
            // Answer the root with its fifth, kept low enough to stay a bass.
            const int fifth = chord.root >= note("C3") ? chord.root - 5 : chord.root + 7;
            const Note answer{start + 2 * kSecondsPerBeat, static_cast<double>(fifth), kSecondsPerBeat,
                              0.8f * kBassTouch};
            notes.push_back(humaniser.nudge(answer, 0.004, 0.05f));
        }
    }
    return notes;
}

std::vector<Note> marimbaNotes() {
    Humaniser humaniser(13);
    std::vector<Note> notes;
    const double eighth = kSecondsPerBeat / 2;
    for (int bar = 1; bar <= kBars; ++bar) {
        const auto& ripple = bar <= kBars / 2 ? kSparseRipple : kFullRipple;
        for (std::size_t step = 0; step < ripple.size(); ++step) {
            const int tone = ripple[step];
            if (tone < 0) continue;
            const double start = secondsAtBeat(bar, 0.5 * static_cast<double>(step));
            const int pitch = chordAt(start).voicing[static_cast<std::size_t>(tone)] + 12;
            const float accent = step % 2 == 0 ? kMarimbaTouch : 0.75f * kMarimbaTouch;  // lean on the beats
            notes.push_back(humaniser.nudge({start, static_cast<double>(pitch), 2.5 * eighth, accent}, 0.006, 0.12f));
        }
    }
    return notes;
}

std::vector<Note> melodyNotes() {
    Humaniser humaniser(29);
    std::vector<Note> notes;
    for (const TuneNote& tune : kMelody)
        notes.push_back(humaniser.nudge({secondsAtBeat(tune.bar, tune.beat), static_cast<double>(tune.pitch),
                                         tune.beats * kSecondsPerBeat * 0.95, kMelodyTouch},
                                        0.008, 0.1f));
    return notes;
}

// One part on one instrument, long enough for its last notes to ring out.
Signal render(const Instrument& instrument, const std::vector<Note>& notes) {
    Signal part = silence(kLoopSeconds + kRingOutSeconds);
    instrument.playAll(part, notes);
    return part;
}

// Folds everything that rings past the loop's end back onto its start, as it will sound
// when the loop repeats, and trims the part to one loop.
void foldIntoLoop(Signal& part) {
    const std::size_t loopLength = samplesIn(kLoopSeconds);
    for (std::size_t i = loopLength; i < part.size(); ++i) part[i % loopLength] += part[i];
    part.resize(loopLength);
}

// Mixes a mono part into the stereo mix at `position`, from -1 (left) to 1 (right), with
// the same loudness wherever it sits.
void mixPanned(StereoSignal& mix, const Signal& part, double position) {
    const double angle = (position + 1.0) * std::numbers::pi / 4.0;
    mixInto(mix.left, part, 0, static_cast<float>(std::cos(angle)));
    mixInto(mix.right, part, 0, static_cast<float>(std::sin(angle)));
}

}  // namespace

StereoSignal composeBackgroundMusic() {
    Signal padLeft = renderPad(WarmPad(7.0, 101));
    Signal padRight = renderPad(WarmPad(9.0, 202));
    Signal bass = render(SoftBass(), bassNotes());
    Signal marimba = render(Marimba(), marimbaNotes());
    Signal melody = render(ElectricPiano(), melodyNotes());
    for (Signal* part : {&padLeft, &padRight, &bass, &marimba, &melody}) foldIntoLoop(*part);

    // The two pads, detuned apart, fill the sides; the piano sits a little left of centre
    // and the marimba a little right, so they never mask each other.
    StereoSignal mix{std::move(padLeft), std::move(padRight)};
    mixPanned(mix, bass, 0.0);
    mixPanned(mix, melody, -0.25);
    mixPanned(mix, marimba, 0.35);

    // A slightly different room on each side widens the sound; both already ring with the
    // loop's end when its start plays.
    const Signal roomLeft = Reverb({.size = 0.84, .damping = 0.45, .spread = 0}).wetOfLoop(mix.left);
    const Signal roomRight = Reverb({.size = 0.84, .damping = 0.45, .spread = 31}).wetOfLoop(mix.right);
    mixInto(mix.left, roomLeft, 0, 0.35f);
    mixInto(mix.right, roomRight, 0, 0.35f);

    removeDc(mix.left);
    removeDc(mix.right);
    scaleToLoudness(mix, -14.0, -3.0);
    return mix;
}

}  // namespace tessaly::sounds
