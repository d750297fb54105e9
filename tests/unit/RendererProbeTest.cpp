/*
 * These tests check how the choice between software and accelerated drawing is made, from facts
 * about the system to the renderer a window ends up with. The pure decisions run on tables of
 * made-up facts and renderer names, so they need no graphics hardware. Where the environment
 * matters, scoped variables are set before the probing call or the window is made, and they last
 * until the end of their scope. The last test opens a window on SDL's dummy driver and asks SDL
 * itself which renderer it got.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/RendererProbe.h"
#include "support/ScopedEnvironmentVariable.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;

// What the system tells decides without loading any OpenGL: software where
// OpenGL could only be drawn by the CPU, accelerated where a device draws it.
TEST(RendererProbeTest, ChoosesSoftwareWhereOpenGlCouldOnlyBeDrawnByTheCpu) {
    struct Case {
        const char* name;
        GraphicsFacts facts;
        RendererChoice expected;
    };
    // The facts are filled in by position and four of them are bools, so reordering those fields
    // in GraphicsFacts would still compile but change what the rows mean. In the row where the
    // user named SDL's driver, all the other flags speak against acceleration, and it is still
    // expected.
    const Case cases[] = {
        {"a desktop with a graphics card", {"x11", false, false, true, true}, RendererChoice::Accelerated},
        {"Wayland with a render node", {"wayland", false, false, true, true}, RendererChoice::Accelerated},
        {"no device at all", {"x11", false, false, false, true}, RendererChoice::Software},
        {"a virtual X server on a machine with a card", {"x11", false, false, true, false}, RendererChoice::Software},
        {"Mesa told to draw on the CPU", {"x11", false, true, true, true}, RendererChoice::Software},
        {"no real display", {"dummy", false, false, true, true}, RendererChoice::Software},
        {"the user named SDL's driver", {"x11", true, true, false, false}, RendererChoice::Accelerated},
        {"another system's own renderer", {"windows", false, false, true, true}, RendererChoice::Accelerated},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ChooseRenderer(test.facts), test.expected);
    }
}

TEST(RendererProbeTest, MesaToldToDrawOnTheCpuIsHeard) {
    struct Case {
        std::optional<std::string> alwaysSoftware;
        std::optional<std::string> gallium;
        bool forced;
    };
    const Case cases[] = {{"1", std::nullopt, true},
                          {"0", std::nullopt, false},
                          {std::nullopt, "llvmpipe", true},
                          {std::nullopt, "radeonsi", false},
                          {std::nullopt, std::nullopt, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.alwaysSoftware.value_or("-") + " " + test.gallium.value_or("-"));
        // Both variables are covered in each row, with nullopt for one that is not set, so that a
        // row tests its own combination alone.
        const ScopedEnvironmentVariable alwaysSoftware("LIBGL_ALWAYS_SOFTWARE", test.alwaysSoftware);
        const ScopedEnvironmentVariable gallium("GALLIUM_DRIVER", test.gallium);
        // Only this one fact is compared, since the others depend on the machine that runs the
        // test.
        EXPECT_EQ(GatherGraphicsFacts().softwareForced, test.forced);
    }
}

TEST(RendererProbeTest, TellsCpuDrawnOpenGlFromAGraphicsCard) {
    struct Case {
        AcceleratedRenderer renderer;
        bool onTheCpu;
    };
    // The name llvmpipe marks CPU drawing, but "LLVM" alone does not: the Radeon row carries the
    // same "LLVM 15.0.6" and is a real card. An empty OpenGL name, as with direct3d11 and metal,
    // does not count as the CPU either.
    const Case cases[] = {
        {{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
        {{"opengl", "softpipe"}, true},
        {{"opengles2", "Mesa swrast"}, true},
        {{"opengl", "Software Rasterizer"}, true},
        {{"opengles2", "Google SwiftShader"}, true},
        {{"opengl", "GDI Generic"}, true},
        {{"opengl", "Apple Software Renderer"}, true},
        {{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
        {{"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"}, false},
        {{"direct3d11", ""}, false},
        {{"metal", ""}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.renderer.glRenderer);
        EXPECT_EQ(DrawsOnTheCpu(test.renderer), test.onTheCpu);
    }
}

TEST(RendererProbeTest, ADefiniteChoiceOrTheUsersDriverStands) {
    Log log;
    log.SetEcho(false);
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Software, log), RendererChoice::Software);
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Accelerated, log), RendererChoice::Accelerated);
    // The variable is set only now, so the two definite choices above are resolved without it.
    // With it, Auto has to give Accelerated.
    const ScopedEnvironmentVariable driver("SDL_RENDER_DRIVER", "opengl");
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Auto, log), RendererChoice::Accelerated);
}

// A software window, asked for or chosen because the display is not a real one,
// draws with SDL's software renderer and says so.
TEST(RendererProbeTest, ASoftwareWindowDrawsWithSdlsSoftwareRenderer) {
    const ScopedEnvironmentVariable dummyVideo("SDL_VIDEODRIVER", "dummy");
    // std::pair deduces const char* for both texts, so the two entries share one type although the
    // literals differ in length, as the braced list requires.
    for (const auto& [choice, said] : {std::pair{RendererChoice::Software, "software renderer"},
                                       std::pair{RendererChoice::Auto, "no display to draw on; drawing in software"}}) {
        SCOPED_TRACE(said);
        Log log;
        log.SetEcho(false);
        // The window is declared after the log it was given, so it is destroyed first and can
        // still write to the log while closing.
        std::unique_ptr<WindowDisplay> window;
        try {
            window = std::make_unique<WindowDisplay>("Tessaly test", 40, 30, log, choice);
        } catch (const std::runtime_error& error) {
            // The skip leaves the whole test, not just this round of the loop.
            GTEST_SKIP() << "this SDL cannot open a dummy window: " << error.what();
        }
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(window->GetRenderer().Handle(), &info), 0) << SDL_GetError();
        // "software" is the name under which SDL lists its own software renderer.
        EXPECT_STREQ(info.name, "software");
        EXPECT_TRUE(log.Contains(LogLevel::Info, said));
    }
}

}  // namespace
}  // namespace engine
