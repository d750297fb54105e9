#pragma once
// A particle effect drawn on a canvas: confetti by default, a burst of small
// coloured paper rectangles that fly up and out, tumble, flutter and drift
// down against the air. Particles live in canvas units around the centre of
// the effect's rectangle and move on game time; randomness comes from the
// engine, so a seeded engine plays the same confetti every time.

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A closed range of floats to pick uniformly from.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// One piece of the effect, in canvas units (y up) from the effect's centre.
struct Particle {
    Vector2 position;
    Vector2 velocity;       // canvas units per second
    Vector2 size;           // canvas units, before the flip
    float rotation = 0.0f;  // degrees clockwise on screen
    float rotationSpeed = 0.0f;
    float flipPhase = 0.0f;  // radians; the piece's width follows its cosine
    float flipSpeed = 0.0f;  // radians per second
    float flutterPhase = 0.0f;
    Color color;
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
};

class ParticleEffect : public Graphic {
public:
    ParticleEffect() { raycastTarget = false; }

    int burstCount = 80;                        // particles thrown out at once by Play()
    float emissionRate = 0.0f;                  // further particles per second while emitting
    float duration = 1.0f;                      // seconds of emission after Play()
    bool looping = false;                       // emit until Stop(), ignoring duration
    int maxParticles = 1000;                    // no more alive at once
    Vector2 emitterSize{0.0f, 0.0f};            // particles start anywhere in this box around the centre
    FloatRange lifetime{2.2f, 3.2f};            // seconds
    FloatRange startSpeed{1500.0f, 2800.0f};    // canvas units per second
    float direction = 90.0f;                    // degrees anticlockwise from the right; 90 = up
    float spreadAngle = 70.0f;                  // full width of the cone of directions, degrees
    float gravity = 900.0f;                     // canvas units per second squared, downwards
    float airDrag = 1.8f;                       // how fast the air slows a piece: speed x e^-airDrag per second
    FloatRange startSize{18.0f, 30.0f};         // a piece's width, canvas units
    FloatRange aspectRatio{0.45f, 0.7f};        // a piece's height over its width
    FloatRange rotationSpeed{-540.0f, 540.0f};  // degrees per second
    FloatRange flipSpeed{4.0f, 12.0f};          // radians per second of the paper turning over
    float flutter = 90.0f;                      // canvas units per second of side-to-side sway
    std::vector<Color> palette{Color::Hex(0xFF4F6D), Color::Hex(0xFFC93C), Color::Hex(0x3CC8FF),
                               Color::Hex(0x7BE35A), Color::Hex(0xB070FF), Color::Hex(0xFF8A3C)};
    float fadeOutTime = 0.6f;  // seconds at the end of life over which a piece fades; 0 = none

    // Starts emitting: the burst now, then the emission rate for the duration.
    void Play();
    // Stops emitting; particles in flight finish their lives.
    void Stop();
    // Removes every particle at once (emission, if running, goes on).
    void Clear();
    // Whether it is still emitting.
    bool IsPlaying() const { return playing_; }
    // Whether anything is still emitting or in flight.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void Update() override;
    void Draw(DrawContext& context, const Rect& screenRect) override;

private:
    void Emit(int count);
    void Simulate(Particle& particle, float deltaTime) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;  // Play() came before the effect was in a scene
    float emittingFor_ = 0.0f;
    float emissionDebt_ = 0.0f;  // particles owed to the emission rate, carried between frames
};

}  // namespace engine
