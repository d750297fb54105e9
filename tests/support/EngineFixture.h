#pragma once
// A bare engine for tests of engine parts and single screens: no game scene,
// in-memory preferences, silent audio, a fixed 1/60 s frame clock and a fixed
// random seed, driven frame by frame with pointer input in screen pixels.
//
//   class MyTest : public test_support::EngineFixture {};
//   TEST_F(MyTest, TapsTheButton) {
//       engine::GameObject& canvas = MakeCanvasRoot();
//       engine::Image& image = AddImage(canvas, "Button", {100, 100, 200, 80});
//       auto& button = image.gameObject().AddComponent<engine::Button>();
//       ...
//       Tap(ScreenCenterOf(image.gameObject()));
//   }
//
// For parameterised tests derive from both EngineFixture and
// ::testing::WithParamInterface<T>. A fixture that needs other settings passes
// Options to the protected constructor.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace test_support {

// What happened, in order, as short lines a test can compare ("Panel.Awake").
using Journal = std::vector<std::string>;

// Writes every lifecycle call it receives into a journal as "<object name>.<call>".
class LifecycleProbe : public engine::Component {
public:
    explicit LifecycleProbe(Journal& journal) : journal_(journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_.push_back(gameObject().Name() + "." + call); }

    Journal& journal_;
};

// A graphic that notes each frame that draws it, as "draw".
class DrawProbe : public engine::Graphic {
public:
    explicit DrawProbe(Journal& journal) : journal_(journal) {}
    void Draw(engine::DrawContext&, const engine::Rect&) override { journal_.push_back("draw"); }

private:
    Journal& journal_;
};

class EngineFixture : public ::testing::Test {
protected:
    // Real seconds per frame of the fixed clock.
    static constexpr float kFrameStep = 1.0f / 60.0f;
    static constexpr std::uint32_t kSeed = 20240611;
    // The canvas size the game's layouts are made for; also the screen size without a display.
    static constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

    struct Options {
        std::uint32_t seed = kSeed;
        // Width and height in pixels of an off-screen display to draw into; none when either is 0.
        int displayWidth = 0;
        int displayHeight = 0;
    };

    EngineFixture() : EngineFixture(Options{}) {}
    explicit EngineFixture(Options options);
    ~EngineFixture() override;

    // Prints the engine's log under a failed test, so the failure explains itself.
    void TearDown() override;

    engine::Engine& TheEngine() { return *engine_; }
    engine::Log& EngineLog() { return engine_->GetLog(); }
    // The frame clock, to change the frame length in the middle of a test.
    engine::FixedFrameClock& Clock() { return *clock_; }

    // A root with a Canvas and a CanvasScaler for the reference resolution,
    // already laid out over the screen (the engine redoes that every frame).
    engine::GameObject& MakeCanvasRoot(std::string name = "Canvas", int sortOrder = 0);
    // A child with a plain Image covering `canvasRect` of the parent: x, y are
    // the lower-left corner from the parent's lower-left corner, in canvas units (y up).
    engine::Image& AddImage(engine::GameObject& parent, std::string name, engine::Rect canvasRect);

    void RunFrames(int count = 1);
    // Runs frames until `done` holds (checked after each frame) or `maxFrames`
    // have run; the number of frames run, or -1 when `done` never held.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Frames the fixed clock needs for `seconds` of real time.
    static int FramesFor(float seconds);

    // Raw pointer input in screen pixels (origin top-left, y down), handled at the start of the next frame.
    void QueuePress(engine::Vector2 screen, int pointerId = 0);
    void QueueMove(engine::Vector2 screen, int pointerId = 0);
    void QueueRelease(engine::Vector2 screen, int pointerId = 0);
    // A quick tap: press and release handled in the same frame, which this runs.
    void Tap(engine::Vector2 screen, int pointerId = 0);
    // Press at `from`, `steps` evenly spaced moves ending at `to`, release at
    // `to`: each step in a frame of its own, as a finger would.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5, int pointerId = 0);

    // Where an object lies on the screen, in pixels, as of the last layout.
    engine::Rect ScreenRectOf(const engine::GameObject& object) const;
    engine::Vector2 ScreenCenterOf(const engine::GameObject& object) const;

    // Where probes write. It outlives the engine, so the calls made while the engine shuts down are safe.
    Journal journal;

private:
    engine::FixedFrameClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support
