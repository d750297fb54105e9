// The two short phrases that close a level: a bright one for a win, a gentle one for a
// time-out. Both sit in F major, the key of the background tune.

#include <vector>

#include "Instruments.h"
#include "Mastering.h"
#include "Noise.h"
#include "Pieces.h"
#include "Reverb.h"

namespace tessaly::sounds {

namespace {

// Plays the notes into a sound of `seconds`, lays a room under it and softens the edges;
// the room rings on inside the sound, so the notes should finish a little before its end.
Signal finishInRoom(Signal dry, double roomLevel, double fadeOutSeconds) {
    const Signal wet = Reverb({.size = 0.82, .damping = 0.4}).wetOf(dry);
    mixInto(dry, wet, 0, static_cast<float>(roomLevel));
    fadeEdgesAndCentre(dry, 0.002, fadeOutSeconds);
    return dry;
}

}  // namespace

Signal composeWinJingle() {
    Signal sound = silence(2.4);

    // A quick climb up the F major chord, piano and marimba together...
    const int climb[] = {note("F5"), note("A5"), note("C6"), note("F6")};
    std::vector<Note> arpeggio;
    for (int step = 0; step < 4; ++step) {
        const bool last = step == 3;
        arpeggio.push_back(
            {0.09 * step, static_cast<double>(climb[step]), last ? 0.9 : 0.3, 0.6f + 0.1f * static_cast<float>(step)});
    }
    ElectricPiano().playAll(sound, arpeggio);
    Marimba marimba;
    for (Note softer : arpeggio) {
        softer.velocity *= 0.6f;
        marimba.play(sound, softer);
    }

    // ...landing on a warm major-seventh chord with a round bass under it...
    const double landing = 0.36;
    WarmPad pad(8.0, 5);
    for (int pitch : {note("F4"), note("A4"), note("C5"), note("E5")})
        pad.play(sound, {landing - 0.2, static_cast<double>(pitch), 1.1, 0.2f});
    SoftBass().play(sound, {landing, static_cast<double>(note("F3")), 0.9, 0.45f});

    // ...and a scatter of high bells that twinkle out.
    const int sparkle[] = {note("C7"), note("F7"), note("A6"), note("E7"), note("G7"), note("C7")};
    SeededNoise scatter(2024);
    Bell bell(0.5);
    double at = landing + 0.05;
    float velocity = 0.5f;
    for (int pitch : sparkle) {
        bell.play(sound, {at, static_cast<double>(pitch), 0.6, velocity});
        at += scatter.between(0.07, 0.13);
        velocity *= 0.8f;
    }
    return finishInRoom(std::move(sound), 0.35, 0.5);
}

Signal composeLoseJingle() {
    Signal sound = silence(2.2);

    // Four soft steps down to D, resting on a minor chord without any sting.
    const int fall[] = {note("A4"), note("G4"), note("E4"), note("D4")};
    std::vector<Note> phrase;
    for (int step = 0; step < 4; ++step) {
        const bool last = step == 3;
        phrase.push_back(
            {0.28 * step, static_cast<double>(fall[step]), last ? 0.9 : 0.3, 0.55f - 0.05f * static_cast<float>(step)});
    }
    ElectricPiano().playAll(sound, phrase);

    WarmPad pad(6.0, 9);
    for (int pitch : {note("D3"), note("F3"), note("A3"), note("C4")})
        pad.play(sound, {0.55, static_cast<double>(pitch), 1.0, 0.16f});
    SoftBass().play(sound, {0.84, static_cast<double>(note("D3")), 0.8, 0.35f});
    return finishInRoom(std::move(sound), 0.3, 0.5);
}

}  // namespace tessaly::sounds
