#pragma once
// A soft room around the instruments, so notes bloom and fade instead of stopping dead.

#include <cstddef>
#include <vector>

#include "Signal.h"

namespace tessaly::sounds {

// A classic Schroeder room: parallel comb filters with damped feedback build the dense tail,
// and all-pass filters in series smear it into a wash. Only the reverberated part is
// returned; the caller decides how much of it to mix under the dry sound.
class Reverb {
public:
    struct Room {
        double size = 0.8;     // feedback of the combs, below 1: higher rings longer
        double damping = 0.4;  // 0 to 1: how fast the highs die away in the tail
        int spread = 0;        // extra delay in samples; give each stereo side its own for width
    };

    explicit Reverb(Room room);

    // The reverberation of a sound, carrying on from whatever the room last heard.
    Signal wetOf(const Signal& dry);

    // The reverberation of a sound that repeats forever: the room first hears the end of the
    // sound, so that tail is already ringing when the start comes round again.
    Signal wetOfLoop(const Signal& dry);

private:
    // A delay line fed back into itself through a gentle low-pass.
    class Comb {
    public:
        Comb(std::size_t delay, double feedback, double damping);
        // Adds the comb's output for each input sample onto `output`.
        void addTo(const Signal& input, Signal& output);

    private:
        std::vector<float> line_;
        std::size_t cursor_ = 0;
        double feedback_;
        double damping_;
        double smoothed_ = 0.0;
    };

    // A delay line that passes every frequency at equal strength but scatters it in time.
    class AllPass {
    public:
        explicit AllPass(std::size_t delay);
        void processInPlace(Signal& sound);

    private:
        std::vector<float> line_;
        std::size_t cursor_ = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace tessaly::sounds
