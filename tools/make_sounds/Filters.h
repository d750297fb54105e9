#pragma once
// Small filters for shaping tone colour, one sample at a time.

namespace tessaly::sounds {

// One-pole low-pass: rolls off the top gently, like a felt mallet or a soft speaker.
class LowPass {
public:
    explicit LowPass(double cutoffHz);
    float process(float input);

private:
    double coefficient_;
    double state_ = 0.0;
};

// Two-pole resonant band-pass that passes its centre frequency at unit gain; swept over
// noise it makes the whoosh of a moving tile.
class BandPass {
public:
    BandPass(double centreHz, double quality);
    // Moves the centre without disturbing the filter's memory, so it can glide.
    void tune(double centreHz);
    float process(float input);

private:
    double quality_;
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;  // normalised so that a0 is 1; b1 is always 0
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace tessaly::sounds
