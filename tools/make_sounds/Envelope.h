#pragma once
// The loudness contours of notes over their lives.

#include <cmath>

#include "Signal.h"

namespace tessaly::sounds {

// Attack, decay, sustain, release. The attack rises along a smooth curve so notes start
// without a click; the decay falls exponentially towards the sustain level while the note
// is held; the release glides from wherever the note is to silence. Struck instruments whose
// overtones die by themselves hold at full (sustain 1, no decay) and use only the attack
// and the release.
struct Envelope {
    double attack = 0.01;  // seconds from silence to full level
    double decay = 0.3;    // seconds for the fall towards sustain to cover about two thirds; 0 skips it
    double sustain = 0.7;  // level kept while held, 0 to 1 (0 makes a struck, dying note)
    double release = 0.2;  // seconds from note-off to silence

    // The level `time` seconds after note-on, for a note held down for `held` seconds.
    double levelAt(double time, double held) const;

    // Seconds from note-on until a note held for `held` seconds has died away.
    double lifetime(double held) const { return held + release; }

private:
    double heldLevelAt(double time) const;
};

// A fall from 1 towards 0 by the same factor every sample: how a struck overtone or a
// burst of brightness dies. `seconds` is the time to fall to about a third.
class Decay {
public:
    explicit Decay(double seconds) : factor_(std::exp(-1.0 / (seconds * kSampleRate))) {}

    // The current level; it then falls by one sample's worth.
    double next() {
        const double current = level_;
        level_ *= factor_;
        return current;
    }

private:
    double factor_;
    double level_ = 1.0;
};

}  // namespace tessaly::sounds
