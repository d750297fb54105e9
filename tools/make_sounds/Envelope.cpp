/*
 * Works out a note's level from the time since note-on alone, keeping no state, so times can be
 * asked for in any order.
 */
#include "Envelope.h"

#include <cmath>
#include <numbers>

namespace tessaly::sounds {

double Envelope::heldLevelAt(double time) const {
    if (time < attack) {
        const double rise = std::sin(0.5 * std::numbers::pi * time / attack);
        return rise * rise;
    }
    if (decay <= 0.0) return sustain;
    return sustain + (1.0 - sustain) * std::exp(-(time - attack) / decay);
}

double Envelope::levelAt(double time, double held) const {
    if (time < 0.0) return 0.0;
    if (time < held) return heldLevelAt(time);
    const double sinceRelease = time - held;
    // Also catches a release of 0 before the division below.
    if (sinceRelease >= release) return 0.0;
    const double remaining = 1.0 - sinceRelease / release;
    // Starts from the level reached at note-off, even mid-attack, so the release begins without a
    // jump.
    return heldLevelAt(held) * remaining * remaining;
}

}  // namespace tessaly::sounds
