/*
 * Plays a particle effect inside a running engine and checks how many particles it emits, how they
 * move and what ends up on the screen. The fixture puts one effect on a canvas, each test sets the
 * effect's public values, calls Play and steps the engine by a number of frames, and the
 * expectations follow from frames / 60 seconds. Randomness comes from the engine's generator, so
 * random outcomes are checked within margins or by seeding it. The drawing tests read pixels back
 * from the renderer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// The time step the expected values are based on: 60 frames make one second.
constexpr float kFrame = 1.0f / 60.0f;

// One effect in the middle of a canvas of one unit per screen pixel.
class ParticleEffectTest : public test_support::EngineFixture {
protected:
    explicit ParticleEffectTest(Options options = {}) : EngineFixture(options) {}

    void SetUp() override {
        GameObject& root = MakeCanvasRoot();
        // A reference resolution equal to the screen size gives a scale of one, so speeds and
        // sizes in units are also pixels.
        root.GetComponent<CanvasScaler>()->referenceResolution = TheEngine().ScreenSize();
        effect = &root.CreateChild("Confetti").AddComponent<ParticleEffect>();
        // One frame brings the new objects to life, so that a later Play bursts at once instead of
        // waiting for the first frame.
        RunFrames(1);
    }

    // Particles that go straight up and neither tumble sideways nor sway.
    void MakeOrderly() {
        effect->spreadAngle = 0.0f;
        effect->flutter = 0.0f;
        effect->emitterSize = {};
    }

    ParticleEffect* effect = nullptr;
};

// The same, drawn into a 200 x 200 picture.
class ParticleDrawingTest : public ParticleEffectTest {
protected:
    // The small square picture puts the effect's centre at pixel (100, 100), which the drawing
    // test relies on.
    ParticleDrawingTest() : ParticleEffectTest(Options{.displayWidth = 200, .displayHeight = 200}) {}
};

// ---- Emission ------------------------------------------------------------------------

TEST_F(ParticleEffectTest, PlayThrowsOutTheWholeBurstAtOnce) {
    struct Case {
        int burst;
        int cap;
        int expected;
    };
    // The cap limits the burst: 300 pieces with a cap of 50 give 50.
    for (const Case& c : {Case{1, 1000, 1}, Case{40, 1000, 40}, Case{300, 1000, 300}, Case{300, 50, 50}}) {
        // Both calls are needed between cases: Stop ends the playing but leaves the particles, and
        // Clear removes those, which would otherwise count towards the next case.
        effect->Stop();
        effect->Clear();
        effect->burstCount = c.burst;
        effect->maxParticles = c.cap;
        EXPECT_FALSE(effect->IsPlaying());
        effect->Play();
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_EQ(effect->ParticleCount(), c.expected) << "burst " << c.burst << ", cap " << c.cap;
    }
}

TEST_F(ParticleEffectTest, APlayBeforeTheEffectIsInASceneBurstsOnItsFirstFrame) {
    auto detached = std::make_unique<GameObject>("Later");
    auto& later = detached->AddComponent<ParticleEffect>();
    later.burstCount = 12;
    later.Play();
    // Play on a detached object is remembered, not lost: there are no particles yet, and the burst
    // follows once the object is in the scene.
    EXPECT_EQ(later.ParticleCount(), 0);
    TheEngine().Roots().front()->AddChild(std::move(detached));
    RunFrames(2);
    EXPECT_EQ(later.ParticleCount(), 12);
}

TEST_F(ParticleEffectTest, EmitsAtItsRateForItsDurationThenStops) {
    // Without a burst the count comes from the rate alone, and lives of ten seconds mean that no
    // particle dies during the test.
    effect->burstCount = 0;
    effect->emissionRate = 120.0f;
    effect->duration = 0.5f;
    effect->lifetime = {10.0f, 10.0f};
    effect->Play();
    // 15 frames are a quarter of a second, and 120 per second give 30. The margin of one allows
    // for rounding at frame borders.
    RunFrames(15);
    EXPECT_NEAR(effect->ParticleCount(), 30, 1);
    // Now 45 frames have passed, 0.75 seconds, which is past the duration of 0.5. Emission ended
    // at 120 * 0.5 = 60 particles.
    RunFrames(30);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_NEAR(effect->ParticleCount(), 60, 1);
    RunFrames(30);
    EXPECT_NEAR(effect->ParticleCount(), 60, 1) << "nothing more after the duration";
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsTheLastParticlesFinish) {
    effect->burstCount = 10;
    effect->emissionRate = 60.0f;
    effect->looping = true;
    effect->lifetime = {1.0f, 1.0f};
    effect->Play();
    // After two seconds the burst is long dead. At 60 new particles per second that live one
    // second each, births and deaths balance at about 60.
    RunFrames(120);
    EXPECT_TRUE(effect->IsPlaying()) << "a looping effect ignores its duration";
    const int flying = effect->ParticleCount();
    EXPECT_NEAR(flying, 60, 2);

    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), flying) << "stopping removes nothing";
    // Half a second after the stop about half of the particles are still within their one second
    // of life.
    RunFrames(30);
    EXPECT_GT(effect->ParticleCount(), 0);
    EXPECT_LT(effect->ParticleCount(), flying);
    EXPECT_TRUE(effect->IsAlive());
    // 65 frames after the stop even the youngest particle is older than a second, so the effect is
    // no longer alive.
    RunFrames(35);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, ClearRemovesEveryParticleAndPlayStartsAfresh) {
    effect->Play();
    RunFrames(10);
    ASSERT_GT(effect->ParticleCount(), 0);
    effect->Stop();
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    // Frames after Stop and Clear must not bring particles back from emission left over.
    RunFrames(5);
    EXPECT_EQ(effect->ParticleCount(), 0);

    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), effect->burstCount);
    // An age of zero shows that these are new particles and not old ones that survived the
    // clearing.
    for (const Particle& particle : effect->Particles()) EXPECT_EQ(particle.age, 0.0f);
}

// ---- Motion --------------------------------------------------------------------------

TEST_F(ParticleEffectTest, ParticlesMoveAndDieAtTheEndOfTheirLifetime) {
    effect->burstCount = 50;
    effect->lifetime = {0.5f, 0.5f};
    effect->Play();
    std::vector<Vector2> starts;
    // The starts are matched to the particles by index later on, which works while no particle has
    // died and the order is unchanged.
    for (const Particle& particle : effect->Particles()) starts.push_back(particle.position);
    RunFrames(10);
    ASSERT_EQ(effect->ParticleCount(), 50);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GT((effect->Particles()[i].position - starts[i]).Magnitude(), 10.0f) << i;
    }
    // A life of 0.5 seconds is 30 frames. This makes 28 in total, two short of the end, and the
    // four after it make 32.
    RunFrames(18);
    EXPECT_EQ(effect->ParticleCount(), 50) << "alive just before the end of their lives";
    RunFrames(4);
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, ConfettiFliesUpAndOutThenFalls) {
    effect->burstCount = 200;
    effect->lifetime = {5.0f, 5.0f};
    effect->Play();
    for (const Particle& particle : effect->Particles()) {
        // The heading in degrees, counterclockwise from the right. The spread is the full width of
        // the cone, so a particle may stray by half of it to either side.
        const float heading = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(heading, effect->direction, effect->spreadAngle / 2 + 0.01f);
    }
    RunFrames(15);
    int left = 0;
    int right = 0;
    for (const Particle& particle : effect->Particles()) {
        EXPECT_GT(particle.position.y, 0.0f) << "on its way up";
        (particle.position.x < 0 ? left : right) += 1;
    }
    // The directions are random, so the sides need not be equal. At least 41 of 200 on each side
    // is enough to show that the burst spreads both ways.
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
    // 135 frames are 2.25 seconds, well within the life of 5 seconds, so there are still particles
    // to check.
    RunFrames(120);
    for (const Particle& particle : effect->Particles()) EXPECT_LT(particle.velocity.y, 0.0f) << "coming down";
}

TEST_F(ParticleEffectTest, AirDragHoldsTheFallAtAGentleSpeed) {
    struct Case {
        float gravity;
        float drag;
    };
    // Sway would add to the velocity and blur the final speed.
    MakeOrderly();
    for (const Case& c : {Case{1100.0f, 2.2f}, Case{600.0f, 3.0f}, Case{900.0f, 1.0f}}) {
        effect->Clear();
        effect->burstCount = 1;
        effect->gravity = c.gravity;
        effect->airDrag = c.drag;
        effect->lifetime = {20.0f, 20.0f};
        effect->Play();
        // Ten seconds are long enough for the speed to settle even at the weakest drag, and the
        // life of 20 seconds keeps the particle there. A gravity of 1100 with a drag of 2.2
        // settles at -500, and the tolerance is 2 percent, here 10.
        RunFrames(600);
        // Gravity and drag balance where the speed is gravity / drag.
        EXPECT_NEAR(effect->Particles().front().velocity.y, -c.gravity / c.drag, c.gravity / c.drag * 0.02f)
            << "gravity " << c.gravity << ", drag " << c.drag;
    }
}

TEST_F(ParticleEffectTest, PiecesTumbleAndTurnOver) {
    effect->burstCount = 20;
    effect->rotationSpeed = {200.0f, 200.0f};
    effect->flipSpeed = {6.0f, 6.0f};
    effect->Play();
    // A copy, as the particles themselves change with the frames that follow.
    std::vector<Particle> before = effect->Particles();
    RunFrames(6);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Particle& now = effect->Particles()[i];
        // The remainder gives the shortest signed turn, so a wrap at 360 does no harm: from 350 to
        // 10 degrees counts as 20. That is also the expected value, 200 * 6 / 60.
        const float turned = std::remainder(now.rotation - before[i].rotation, 360.0f);
        EXPECT_NEAR(turned, 200.0f * 6 * kFrame, 0.01f);
        // The same for the flip, which is in radians: 6 * 6 / 60 = 0.6.
        const float flipped = std::remainder(now.flipPhase - before[i].flipPhase, 2.0f * 3.14159265f);
        EXPECT_NEAR(flipped, 6.0f * 6 * kFrame, 1e-3f);
    }
}

TEST_F(ParticleEffectTest, TheSameSeedPlaysTheSameConfetti) {
    // Emission after the burst makes the effect draw random numbers during the frames too, so the
    // seed has to govern more than the first moment.
    effect->emissionRate = 30.0f;
    auto play = [&](std::uint32_t seed) {
        // The generator belongs to the engine and keeps its state between plays, so it is seeded
        // again before each one.
        TheEngine().GetRandom().Seed(seed);
        effect->Clear();
        effect->Play();
        RunFrames(40);
        return effect->Particles();
    };
    const std::vector<Particle> first = play(42);
    const std::vector<Particle> again = play(42);
    const std::vector<Particle> other = play(43);
    ASSERT_EQ(first.size(), again.size());
    bool anyDifferent = first.size() != other.size();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position) << i;
        EXPECT_EQ(first[i].color, again[i].color) << i;
        EXPECT_EQ(first[i].rotation, again[i].rotation) << i;
        // The other run may have fewer particles, so the index is checked before its particle is
        // read.
        if (i < other.size() && !(first[i].position == other[i].position)) anyDifferent = true;
    }
    EXPECT_TRUE(anyDifferent) << "another seed gives other confetti";
}

TEST_F(ParticleEffectTest, ColoursComeFromThePalette) {
    const std::vector<Color> palette{Color::Hex(0x112233), Color::Hex(0xAABBCC), Color::Hex(0x00FF00)};
    effect->palette = palette;
    effect->burstCount = 300;
    effect->Play();
    // One counter per palette entry. 300 pieces over three colours average 100 each, so more than
    // 50 leaves room for chance.
    std::vector<int> uses(palette.size(), 0);
    for (const Particle& particle : effect->Particles()) {
        auto found = std::find(palette.begin(), palette.end(), particle.color);
        ASSERT_NE(found, palette.end());
        ++uses[found - palette.begin()];
    }
    for (int count : uses) EXPECT_GT(count, 50) << "every colour is used";
}

// ---- Drawing -------------------------------------------------------------------------

// Reads one pixel of the frame just drawn.
SDL_Color PixelAt(Renderer& renderer, int x, int y) {
    SDL_Surface* surface = renderer.ReadPixels();
    // Rows are pitch bytes apart, which may be more than four times the width, and a pixel takes
    // four bytes.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    // The bytes are copied out before the surface is freed, as the pixels go with it.
    const SDL_Color colour{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(surface);
    return colour;
}

TEST_F(ParticleDrawingTest, DrawsPiecesAroundTheCentreAndFadesThemAtTheEnd) {
    MakeOrderly();
    // One red square of 40 units without speed, gravity or flipping stays over the centre pixel,
    // so its colour changes through fading alone.
    effect->burstCount = 1;
    effect->startSpeed = {0.0f, 0.0f};
    effect->gravity = 0.0f;
    effect->startSize = {40.0f, 40.0f};
    effect->aspectRatio = {1.0f, 1.0f};
    effect->flipSpeed = {0.0f, 0.0f};
    effect->palette = {Color::Hex(0xFF0000)};
    effect->lifetime = {1.0f, 1.0f};
    // With a life of one second, fading starts at half a second and ends with the particle.
    effect->fadeOutTime = 0.5f;
    effect->Play();
    // Edge-on the piece is too thin to hit the centre pixel; this seed shows it well enough.
    ASSERT_GT(std::abs(std::cos(effect->Particles().front().flipPhase)), 0.1f);
    RunFrames(1);
    Renderer& renderer = TheEngine().GetDisplay()->GetRenderer();
    const SDL_Color centre = PixelAt(renderer, 100, 100);
    EXPECT_GT(centre.r, 150) << "face or back, the piece is red";
    EXPECT_LT(centre.g, 40);
    const SDL_Color corner = PixelAt(renderer, 10, 10);
    EXPECT_LT(corner.r, 20) << "nothing far from the centre";

    // 45 frames are 0.75 seconds, so 0.25 of the 0.5 seconds of fading are left. Over the dark
    // background the red drops to half of its first value.
    RunFrames(44);  // three quarters through its life: half faded
    const SDL_Color fading = PixelAt(renderer, 100, 100);
    EXPECT_NEAR(fading.r, centre.r / 2, 12);
}

}  // namespace
}  // namespace engine
