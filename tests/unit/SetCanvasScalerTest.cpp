// The canvases' scaling by the screen's shape: the table at a phone's, a
// tablet's and the exact border shape, and again after the window changes size.

#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "ui/ScreenHelpers.h"

namespace {

// A screen whose size the test changes, as a desktop window's changes.
class ResizableDisplay : public engine::Display {
public:
    // The inner headless display of 8 by 8 is there to supply the renderer. The size the engine is
    // told comes from size_, so a resize leaves the renderer's own target alone.
    ResizableDisplay(engine::Vector2 size, engine::Log& log) : inner_(8, 8, log), size_(size) {}
    engine::Renderer& GetRenderer() override { return inner_.GetRenderer(); }
    engine::Vector2 PixelSize() const override { return size_; }
    void Present() override {}
    bool IsHeadless() const override { return true; }
    // Stores the new size and notifies nobody. The change is seen when PixelSize is next asked,
    // which is why the tests run a frame before they look again.
    void Resize(engine::Vector2 size) { size_ = size; }

private:
    engine::HeadlessDisplay inner_;
    engine::Vector2 size_;
};

// The engine owns the display and the canvases. The display and scaler pointers look into it and
// are valid only while it lives.
struct Scene {
    std::unique_ptr<engine::Engine> engine;
    ResizableDisplay* display = nullptr;
    std::array<engine::CanvasScaler*, 4> scalers{};  // screen, popups, map, game
};

Scene MakeScene(engine::Vector2 screen) {
    Scene scene;
    engine::EngineParts parts;
    parts.echoLog = false;
    // The lambda holds the local scene by reference, so the display has to be made while this
    // function is still running, during the construction of the engine.
    parts.makeDisplay = [&scene, screen](engine::Log& log) {
        auto display = std::make_unique<ResizableDisplay>(screen, log);
        // The plain pointer is taken before the return gives ownership away, to keep Resize within
        // the test's reach.
        scene.display = display.get();
        return display;
    };
    scene.engine = std::make_unique<engine::Engine>(std::move(parts));
    auto root = std::make_unique<engine::GameObject>("Canvases");
    for (std::size_t i = 0; i < scene.scalers.size(); ++i) {
        engine::GameObject& canvas = root->CreateChild("Canvas" + std::to_string(i));
        scene.scalers[i] = &canvas.AddComponent<engine::CanvasScaler>();
        // -1 is no value of the table, so a scaler that the chooser passes over fails the
        // comparison instead of matching by its default.
        scene.scalers[i]->matchWidthOrHeight = -1.0f;  // not yet chosen
    }
    auto& chooser = root->AddComponent<tessaly::SetCanvasScaler>();
    // The four scalers are wired before AddRoot, because the first test reads the result without
    // running a frame: the choice must already be made when AddRoot returns.
    chooser.canvasScaler = scene.scalers[0];
    chooser.canvasScalerPopup = scene.scalers[1];
    chooser.canvasScalerMap = scene.scalers[2];
    chooser.camvasScalerGame = scene.scalers[3];
    scene.engine->AddRoot(std::move(root));
    return scene;
}

// Keeps the order of scalers, so a result compares directly with a column of the table.
std::array<float, 4> Matches(const Scene& scene) {
    return {scene.scalers[0]->matchWidthOrHeight, scene.scalers[1]->matchWidthOrHeight,
            scene.scalers[2]->matchWidthOrHeight, scene.scalers[3]->matchWidthOrHeight};
}

// Height over width of 1.7 or more. The columns hold binary fractions such as 0.25 and 0.5, which
// floats represent exactly, so the arrays can be compared with plain equality.
constexpr std::array<float, 4> kTall{0.25f, 1.0f, 0.25f, 0.0f};
// From 1.25 up to, but not including, 1.7.
constexpr std::array<float, 4> kSquare{1.0f, 0.5f, 1.0f, 1.0f};
// Below 1.25, landscape included.
constexpr std::array<float, 4> kWide{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

TEST(SetCanvasScalerTest, TheScreensShapePicksTheColumnOfTheTable) {
    struct Case {
        engine::Vector2 screen;
        std::array<float, 4> expected;
    };
    // The shape is height over width. 1700 / 1000 = 1.7 still counts as tall and 1250 / 1000 =
    // 1.25 as square, while 1.699 and 1.249 each drop to the next column.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, kTall},    // a phone, 1.78
        {{1536.0f, 2048.0f}, kSquare},  // a tablet, 1.33
        {{1000.0f, 1700.0f}, kTall},    // exactly 1.7
        {{1000.0f, 1699.0f}, kSquare}, {{1000.0f, 1250.0f}, kSquare},
        {{1000.0f, 1249.0f}, kWide},  // squarer than a tablet: popups follow the height
        {{1920.0f, 1080.0f}, kWide},  // landscape
    };
    for (const Case& c : cases) {
        // A new engine for each case, so the choice made on enabling is tested and not the one
        // made after a resize.
        Scene scene = MakeScene(c.screen);
        EXPECT_EQ(Matches(scene), c.expected) << c.screen.x << " x " << c.screen.y << " when first enabled";
    }
}

TEST(SetCanvasScalerTest, AResizedWindowIsFollowedOnTheNextFrame) {
    Scene scene = MakeScene({540.0f, 960.0f});
    scene.engine->RunFrame();
    ASSERT_EQ(Matches(scene), kTall);
    // The shape goes from 960 / 540 = 1.78 to 540 / 960 = 0.56, skipping the middle column.
    scene.display->Resize({960.0f, 540.0f});
    scene.engine->RunFrame();
    EXPECT_EQ(Matches(scene), kWide);
    scene.display->Resize({960.0f, 1280.0f});
    scene.engine->RunFrame();
    EXPECT_EQ(Matches(scene), kSquare);
    // Back to 1.78: the choice depends on the present size alone, not on the shapes seen before.
    scene.display->Resize({720.0f, 1280.0f});
    scene.engine->RunFrame();
    EXPECT_EQ(Matches(scene), kTall);
}
