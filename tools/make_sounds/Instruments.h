#pragma once
// The instruments the tunes are played on: soft, rounded tones suited to a quiet puzzle.

#include <cstdint>
#include <span>

#include "Envelope.h"
#include "Signal.h"

namespace tessaly::sounds {

// One note of a part.
struct Note {
    double start = 0.0;     // seconds from the start of the sound
    double pitch = 60.0;    // MIDI note number; fractions bend it
    double length = 0.5;    // seconds the note is held before it is let go
    float velocity = 1.0f;  // 0 to 1: how hard it is played, which also brightens it
};

// Something that turns notes into sound, added onto whatever the signal already holds.
class Instrument {
public:
    virtual ~Instrument() = default;

    // Adds one note, ringing out after its length; anything past the end of `into` is dropped.
    virtual void play(Signal& into, const Note& note) const = 0;

    void playAll(Signal& into, std::span<const Note> notes) const;

    // Seconds from the start of a note until it has died away.
    double soundingSeconds(const Note& note) const { return note.length + releaseSeconds_; }

protected:
    // `releaseSeconds` is how long a note takes to fade once it is let go.
    explicit Instrument(double releaseSeconds) : releaseSeconds_(releaseSeconds) {}
    double releaseSeconds() const { return releaseSeconds_; }

private:
    double releaseSeconds_;
};

// A mellow electric piano: a frequency-modulated sine whose brightness melts away after the
// strike, plus the faint ping of the tine.
class ElectricPiano : public Instrument {
public:
    ElectricPiano() : Instrument(0.35) {}
    void play(Signal& into, const Note& note) const override;
};

// A wooden marimba bar: a round fundamental with the bar's quickly fading overtones
// and the soft knock of a yarn mallet.
class Marimba : public Instrument {
public:
    Marimba() : Instrument(0.08) {}
    void play(Signal& into, const Note& note) const override;
};

// A warm string-like pad: two slightly detuned mellow voices per note, swelling in slowly.
// Two pads with different detune and seed make a wide stereo pair.
class WarmPad : public Instrument {
public:
    WarmPad(double detuneCents, std::uint32_t seed) : Instrument(1.2), detuneCents_(detuneCents), seed_(seed) {}
    void play(Signal& into, const Note& note) const override;

private:
    double detuneCents_;
    std::uint32_t seed_;
};

// A round, soft bass that carries the roots of the chords without booming.
class SoftBass : public Instrument {
public:
    SoftBass() : Instrument(0.2) {}
    void play(Signal& into, const Note& note) const override;
};

// A small glass bell with the inharmonic overtones of a struck bar, for chimes and sparkles.
class Bell : public Instrument {
public:
    // `ringSeconds` is how long the fundamental takes to fall to about a third.
    explicit Bell(double ringSeconds) : Instrument(0.15), ringSeconds_(ringSeconds) {}
    void play(Signal& into, const Note& note) const override;

private:
    double ringSeconds_;
};

}  // namespace tessaly::sounds
