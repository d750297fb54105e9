#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Paper sways in step with its turning over, at half the rate.
constexpr float kFlutterPerFlip = 0.5f;
// The back of a paper piece catches less light than its face.
constexpr float kBackShade = 0.7f;

// A uniform pick from the range, whichever way round its ends are given.
float Pick(Random& random, float a, float b) {
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    return high > low ? random.Range(low, high) : low;
}

float Pick(Random& random, const FloatRange& range) { return Pick(random, range.min, range.max); }

// One axis of a body under a steady acceleration, slowed by air in proportion
// to its speed, moved on by `deltaTime` exactly, so any frame rate gives the
// same flight. Returns the distance covered and updates the speed.
float Fly(float& velocity, float acceleration, float drag, float deltaTime) {
    if (drag <= 0.0f) {
        const float distance = velocity * deltaTime + acceleration * deltaTime * deltaTime / 2;
        velocity += acceleration * deltaTime;
        return distance;
    }
    // The speed eases from where it is towards the one where air and acceleration balance.
    const float terminal = acceleration / drag;
    const float decay = std::exp(-drag * deltaTime);
    const float distance = terminal * deltaTime + (velocity - terminal) * (1.0f - decay) / drag;
    velocity = terminal + (velocity - terminal) * decay;
    return distance;
}

}  // namespace

void ParticleEffect::Play() {
    playing_ = true;
    emittingFor_ = 0.0f;
    emissionDebt_ = 0.0f;
    if (gameObject().IsLive()) {
        Emit(burstCount);
    } else {
        burstPending_ = true;
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
    burstPending_ = false;
}

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Update() {
    const float deltaTime = engine().Time().deltaTime;
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    for (Particle& particle : particles_) Simulate(particle, deltaTime);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!playing_) return;
    // Emit only for the part of this frame that lies inside the emission time.
    float emittingTime = deltaTime;
    if (!looping) emittingTime = std::clamp(duration - emittingFor_, 0.0f, deltaTime);
    emittingFor_ += deltaTime;
    emissionDebt_ += std::max(0.0f, emissionRate) * emittingTime;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    if (!looping && emittingFor_ >= duration) playing_ = false;
}

void ParticleEffect::Emit(int count) {
    count = std::min(count, maxParticles - ParticleCount());
    if (count <= 0) return;
    Random& random = engine().GetRandom();
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = {Pick(random, -emitterSize.x / 2, emitterSize.x / 2),
                             Pick(random, -emitterSize.y / 2, emitterSize.y / 2)};
        const float heading = (direction + Pick(random, -spreadAngle / 2, spreadAngle / 2)) * kTwoPi / 360.0f;
        const float speed = Pick(random, startSpeed);
        particle.velocity = Vector2{std::cos(heading), std::sin(heading)} * speed;
        const float width = Pick(random, startSize);
        particle.size = {width, width * Pick(random, aspectRatio)};
        particle.rotation = Pick(random, 0.0f, 360.0f);
        particle.rotationSpeed = Pick(random, rotationSpeed);
        particle.flipPhase = Pick(random, 0.0f, kTwoPi);
        particle.flipSpeed = Pick(random, flipSpeed);
        particle.flutterPhase = Pick(random, 0.0f, kTwoPi);
        particle.color = palette.empty() ? Color{} : palette[random.Range(0, static_cast<int>(palette.size()))];
        particle.lifetime = std::max(0.01f, Pick(random, lifetime));
        particles_.push_back(particle);
    }
}

void ParticleEffect::Simulate(Particle& particle, float deltaTime) const {
    // With the air against it a piece soon falls at a gentle speed, as paper does,
    // swaying from side to side as it turns over.
    const float drag = std::max(0.0f, airDrag);
    const float across = Fly(particle.velocity.x, 0.0f, drag, deltaTime);
    const float down = Fly(particle.velocity.y, -gravity, drag, deltaTime);
    const float sway = std::cos(particle.flutterPhase + particle.age * particle.flipSpeed * kFlutterPerFlip);
    particle.position += Vector2{across + sway * flutter * deltaTime, down};
    particle.rotation = std::fmod(particle.rotation + particle.rotationSpeed * deltaTime, 360.0f);
    particle.flipPhase = std::fmod(particle.flipPhase + particle.flipSpeed * deltaTime, kTwoPi);
    particle.age += deltaTime;
}

void ParticleEffect::Draw(DrawContext& context, const Rect& screenRect) {
    const float opacity = color.a * context.alpha;
    if (opacity <= 0.0f || particles_.empty()) return;
    const Vector2 centre = screenRect.Center();
    const float scale = context.scaleFactor;
    for (const Particle& particle : particles_) {
        const float remaining = particle.lifetime - particle.age;
        const float fade = fadeOutTime > 0.0f ? std::clamp(remaining / fadeOutTime, 0.0f, 1.0f) : 1.0f;
        const float alpha = particle.color.a * opacity * fade;
        if (alpha <= 0.0f) continue;
        // Turning over in 3D, seen flat: the width shrinks with the cosine of the turn,
        // and the back shows slightly darker.
        const float turn = std::cos(particle.flipPhase);
        const float shade = turn < 0.0f ? kBackShade : 1.0f;
        const Color tint{particle.color.r * color.r * shade, particle.color.g * color.g * shade,
                         particle.color.b * color.b * shade, alpha};
        const Vector2 onScreen = centre + Vector2{particle.position.x, -particle.position.y} * scale;
        const Vector2 size{particle.size.x * std::abs(turn) * scale, particle.size.y * scale};
        context.renderer.FillQuad(onScreen, size, particle.rotation, tint);
    }
}

}  // namespace engine
