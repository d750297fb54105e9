/*
 * Builds an engine from test parts, lays out canvases and images for it, and turns test steps into
 * pointer events and frames. The Queue methods only hand events to the engine, which handles them
 * when a frame runs; Tap and Drag therefore pair them with RunFrames. The engine owns the clock
 * and the canvas roots, so the references handed out are good only while it lives.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <iostream>

#include "engine/Display.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/ui/Canvas.h"

namespace test_support {

EngineFixture::EngineFixture(Options options) {
    engine::EngineParts parts;
    auto clock = std::make_unique<engine::FixedFrameClock>(kFrameStep);
    // The raw pointer is kept before ownership moves into the parts, so that Clock() can still
    // reach the clock.
    clock_ = clock.get();
    parts.clock = std::move(clock);
    parts.preferences = std::make_unique<engine::MemoryPreferenceStore>();
    parts.resourceRoot = TESSALY_TEST_RESOURCES;
    parts.seed = options.seed;
    parts.echoLog = false;
    if (options.displayWidth > 0 && options.displayHeight > 0) {
        // The sizes are captured by value, so the factory does not depend on the options parameter
        // staying alive.
        parts.makeDisplay = [width = options.displayWidth, height = options.displayHeight](engine::Log& log) {
            return std::make_unique<engine::HeadlessDisplay>(width, height, log);
        };
    }
    engine_ = std::make_unique<engine::Engine>(std::move(parts));
}

EngineFixture::~EngineFixture() = default;

void EngineFixture::TearDown() {
    // GoogleTest calls TearDown before it destroys the fixture, so the engine and its log still
    // exist here.
    if (!HasFailure()) return;
    for (const engine::LogEntry& entry : engine_->GetLog().Entries()) {
        std::cerr << "  [" << engine::Log::LevelName(entry.level) << "] " << entry.text << "\n";
    }
}

engine::GameObject& EngineFixture::MakeCanvasRoot(std::string name, int sortOrder) {
    auto root = std::make_unique<engine::GameObject>(std::move(name));
    auto& canvas = root->AddComponent<engine::Canvas>();
    canvas.sortOrder = sortOrder;
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReferenceResolution;

    // The same layout the engine gives canvases each frame, so positions can be read before the first one.
    const engine::Vector2 screen = engine_->ScreenSize();
    canvas.scaleFactor = scaler.ScaleFactorFor(screen);
    engine::RectTransform& rect = root->Rect();
    rect.SetAnchor({0.5f, 0.5f});
    rect.pivot = {0.5f, 0.5f};
    // Dividing pixels by the scale gives canvas units: at a scale of 0.5, a 540 x 960 screen makes
    // a 1080 x 1920 canvas.
    rect.sizeDelta = screen / canvas.scaleFactor;
    return engine_->AddRoot(std::move(root));
}

engine::Image& EngineFixture::AddImage(engine::GameObject& parent, std::string name, engine::Rect canvasRect) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.Rect();
    // With anchor and pivot both in the lower-left corner, the position is a plain corner offset
    // and sizeDelta the full size.
    rect.SetAnchor({0.0f, 0.0f});
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {canvasRect.x, canvasRect.y};
    rect.sizeDelta = {canvasRect.width, canvasRect.height};
    return object.AddComponent<engine::Image>();
}

void EngineFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame();
}

// At least one frame runs even if the condition already holds, so success is never reported as 0.
int EngineFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frames = 1; frames <= maxFrames; ++frames) {
        engine_->RunFrame();
        if (done()) return frames;
    }
    return -1;
}

int EngineFixture::FramesFor(float seconds) {
    // Rounded, so float steps that add up to a hair under the time still count.
    return static_cast<int>(std::lround(seconds / kFrameStep));
}

void EngineFixture::QueuePress(engine::Vector2 screen, int pointerId) {
    engine_->QueuePointer({engine::PointerInput::Kind::Down, screen, pointerId});
}

void EngineFixture::QueueMove(engine::Vector2 screen, int pointerId) {
    engine_->QueuePointer({engine::PointerInput::Kind::Move, screen, pointerId});
}

void EngineFixture::QueueRelease(engine::Vector2 screen, int pointerId) {
    engine_->QueuePointer({engine::PointerInput::Kind::Up, screen, pointerId});
}

void EngineFixture::Tap(engine::Vector2 screen, int pointerId) {
    QueuePress(screen, pointerId);
    QueueRelease(screen, pointerId);
    RunFrames(1);
}

void EngineFixture::Drag(engine::Vector2 from, engine::Vector2 to, int steps, int pointerId) {
    QueuePress(from, pointerId);
    RunFrames(1);
    // Starts at 1 because the press already stands at the starting point. Five steps stop at 0.2,
    // 0.4 and so on up to 1.0 of the way, and the whole drag takes seven frames.
    for (int step = 1; step <= steps; ++step) {
        QueueMove(engine::Vector2::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)), pointerId);
        RunFrames(1);
    }
    QueueRelease(to, pointerId);
    RunFrames(1);
}

engine::Rect EngineFixture::ScreenRectOf(const engine::GameObject& object) const {
    return engine_->ScreenRectOf(object);
}

engine::Vector2 EngineFixture::ScreenCenterOf(const engine::GameObject& object) const {
    return ScreenRectOf(object).Center();
}

}  // namespace test_support
