/*
 * Exercises the path from a renderer report to the renderer that is used. Text is parsed into a
 * driver name and an OpenGL renderer name, that pair is judged as CPU-drawn or not, and a
 * RendererChoice is resolved to a definite one. The first two tests feed tables of plain values.
 * The last two set an SDL environment variable first, because SDL reads it when it picks a driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/RendererProbe.h"
#include "support/ScopedEnvironmentVariable.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;

// A report is one line of driver name, one tab and renderer name. The final newline may be missing
// and the part after the tab may be empty, but a missing tab, a second tab, a missing driver name
// or a second line refuses the whole text.
TEST(RendererProbeTest, ReadsTheProbesLineAndRefusesAnythingElse) {
    struct Case {
        std::string_view line;
        std::optional<AcceleratedRenderer> expected;
    };
    const Case cases[] = {
        {"opengl\tllvmpipe (LLVM 15.0.6, 256 bits)\n",
         AcceleratedRenderer{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}},
        {"opengles2\tMali-G78\n", AcceleratedRenderer{"opengles2", "Mali-G78"}},
        {"direct3d11\t\n", AcceleratedRenderer{"direct3d11", ""}},
        {"opengl\tAMD Radeon", AcceleratedRenderer{"opengl", "AMD Radeon"}},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"opengl\n", std::nullopt},
        {"\tllvmpipe\n", std::nullopt},
        {"opengl\tllvmpipe\nsoftware\t\n", std::nullopt},
        {"opengl\tone\ttwo\n", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.line));
        EXPECT_EQ(ParseRendererReport(test.line), test.expected);
    }
}

// The Radeon name also contains "LLVM 15.0.6", so finding "LLVM" in a name is not enough to call
// it CPU-drawn, although llvmpipe carries the same word.
TEST(RendererProbeTest, TellsCpuDrawnOpenGlFromAGraphicsCard) {
    struct Case {
        AcceleratedRenderer renderer;
        bool onTheCpu;
    };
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

TEST(RendererProbeTest, ADefiniteChoiceOrTheUsersDriverNeedsNoProbe) {
    Log log;
    log.SetEcho(false);
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Software, log), RendererChoice::Software);
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Accelerated, log), RendererChoice::Accelerated);
    // This test program does not answer the probe argument, so Auto may only be asked where SDL is told.
    const ScopedEnvironmentVariable driver("SDL_RENDER_DRIVER", "opengl");
    EXPECT_EQ(ResolveRendererChoice(RendererChoice::Auto, log), RendererChoice::Accelerated);
}

TEST(RendererProbeTest, ASoftwareWindowDrawsWithSdlsSoftwareRenderer) {
    const ScopedEnvironmentVariable dummyVideo("SDL_VIDEODRIVER", "dummy");
    Log log;
    log.SetEcho(false);
    // Declared outside the try block so that the window outlives it. A constructor that throws
    // turns into a skip, not a failure.
    std::unique_ptr<WindowDisplay> window;
    try {
        window = std::make_unique<WindowDisplay>("Tessaly test", 40, 30, log, RendererChoice::Software);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "this SDL cannot open a dummy window: " << error.what();
    }
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(window->GetRenderer().Handle(), &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, "software");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "software renderer"));
}

}  // namespace
}  // namespace engine
