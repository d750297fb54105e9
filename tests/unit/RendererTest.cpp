/*
 * These tests draw with the engine's renderer and read the pixels back to check fills, sprites,
 * clipping, recorded frames, textures, atlases and text. Most of them use a fixture with a small
 * headless display and follow one path: clear, draw, read the frame into a surface, then probe
 * pixels at chosen places. Ordinary drawing is compared within a tolerance, while recorded frames
 * must match direct drawing byte for byte. A read-back is a snapshot, so it has to be taken after
 * the drawing it is to show. Atlas and picture tests write their input files into a temporary
 * folder first.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryFolder;

// Any two of these colours differ by the full 255 in at least one channel, so the small tolerances
// used below cannot mistake one for another.
constexpr Color kBlack = Color::Hex(0x000000);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kGreen = Color::Hex(0x00FF00);
constexpr Color kBlue = Color::Hex(0x0000FF);

// One read-back pixel, 0..255 per channel.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;

    static Pixel Of(Color color) {
        // Adding 0.5 before the cut rounds to the nearest byte: 0.5 * 255 is 127.5 and becomes
        // 128. Nothing is clamped, so channels are expected to lie in 0..1.
        auto byte = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    // Within `tolerance` on every colour channel (alpha is not compared).
    bool Near(const Pixel& other, int tolerance = 3) const {
        // Each channel has to pass on its own. With the default tolerance, a pixel that is 5 off
        // in red alone fails, however well the others match. The channels are signed, so a
        // difference may go below zero before abs.
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance;
    }
    // With this operator a failed check prints the channels it read instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Pixel& p) {
        return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
    }
};

// The frame as drawn so far, read back once.
class Frame {
public:
    // Zero for both sizes reads the frame at its own size; other values ask for a scaled copy. The
    // surface can come back null, and nothing here reports it.
    explicit Frame(Renderer& renderer, int width = 0, int height = 0)
        : surface_(renderer.ReadPixels(width, height), SDL_FreeSurface) {}

    // The other methods use the surface without a check, so this has to be asked first wherever
    // the read-back itself is in doubt.
    bool IsValid() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    Pixel At(int x, int y) const {
        // Rows are stepped by the pitch, which counts bytes and may include padding after the last
        // pixel. Coordinates are not checked, so x and y must lie inside Width() and Height().
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;  // RGBA32: bytes in r, g, b, a order
        return {p[0], p[1], p[2], p[3]};
    }

    // Whether any pixel satisfies the test.
    bool Any(const std::function<bool(const Pixel&)>& test) const {
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (test(At(x, y))) return true;
            }
        }
        return false;
    }

private:
    // SDL allocated the surface, so it has to go back through SDL_FreeSurface rather than delete.
    // Holding it this way also means that a Frame can be moved but not copied.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

// A surface painted pixel by pixel, for building test textures.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> PaintSurface(int width, int height,
                                                                  const std::function<Color(int, int)>& paint) {
    // RGBA32 stands for the byte order r, g, b, a on any machine, so the channels can be written
    // as single bytes below. A newly made surface of this kind needs no lock before its pixels are
    // touched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = Pixel::Of(paint(x, y));
            Uint8* target = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            target[0] = static_cast<Uint8>(p.r);
            target[1] = static_cast<Uint8>(p.g);
            target[2] = static_cast<Uint8>(p.b);
            target[3] = static_cast<Uint8>(p.a);
        }
    }
    // The caller takes over the surface together with the function that frees it.
    return {surface, SDL_FreeSurface};
}

std::shared_ptr<Texture> PaintTexture(Renderer& renderer, int width, int height,
                                      const std::function<Color(int, int)>& paint) {
    // The painted surface is a temporary that is freed at the end of this statement, so
    // CreateTexture has to be finished with its pixels when it returns.
    return renderer.CreateTexture(PaintSurface(width, height, paint).get());
}

// Red on the left half, blue on the right.
Color RedThenBlue(int x, int, int width) { return x < width / 2 ? kRed : kBlue; }

// Which primary a pixel mostly is: tells 9-slice pieces apart despite smoothing at their seams.
char Dominant(const Pixel& p) {
    // The comparisons are strict, so a tie gives '?'. A seam pixel of (200, 55, 0) still counts as
    // 'r', while (128, 128, 0), black and white belong to no primary.
    if (p.r > p.g && p.r > p.b) return 'r';
    if (p.g > p.r && p.g > p.b) return 'g';
    if (p.b > p.r && p.b > p.g) return 'b';
    return '?';
}

// A 64 x 64 headless frame, the log kept quiet.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() { log.SetEcho(false); }

    Renderer& renderer() { return display.GetRenderer(); }
    // This reads the whole frame for a single pixel. Tests that probe many places in one picture
    // keep a Frame instead.
    Pixel PixelAt(int x, int y) { return Frame(renderer()).At(x, y); }

    // The log must stay declared before the display. The display is built with it, and members are
    // destroyed in reverse order, so the log is still there while the display closes.
    Log log;
    HeadlessDisplay display{64, 64, log};
};

// ---- Displays ------------------------------------------------------------------

TEST_F(RendererTest, HeadlessDisplayReportsItsSize) {
    EXPECT_TRUE(display.IsHeadless());
    EXPECT_EQ(display.PixelSize(), Vector2(64, 64));
    EXPECT_EQ(renderer().OutputSize(), Vector2(64, 64));
}

TEST(HeadlessDisplayTest, SizeBelowOnePixelIsRaisedAndLogged) {
    Log log;
    log.SetEcho(false);
    // Each side is raised separately, so both 0 and -3 become 1.
    HeadlessDisplay display(0, -3, log);
    EXPECT_EQ(display.PixelSize(), Vector2(1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "headless size"));
}

TEST(WindowDisplayTest, OpensDrawsAndReadsBackOnTheDummyDriver) {
    // SDL's dummy driver gives a real window code path without popping one up.
    const ScopedEnvironmentVariable dummyVideo("SDL_VIDEODRIVER", "dummy");
    Log log;
    log.SetEcho(false);
    std::unique_ptr<WindowDisplay> window;
    try {
        window = std::make_unique<WindowDisplay>("Tessaly test", 40, 30, log);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "this SDL cannot open a dummy window: " << error.what();
    }
    WindowDisplay& display = *window;
    EXPECT_FALSE(display.IsHeadless());
    EXPECT_NE(display.Window(), nullptr);
    EXPECT_EQ(display.PixelSize(), Vector2(40, 30));

    display.GetRenderer().Clear(kBlack);
    display.GetRenderer().FillRect({0, 0, 20, 30}, kGreen);
    // The frame is read before Present, since SDL does not keep the contents of the back buffer
    // once they have been presented.
    const Frame frame(display.GetRenderer());
    EXPECT_TRUE(frame.At(5, 15).Near(Pixel::Of(kGreen))) << frame.At(5, 15);
    EXPECT_TRUE(frame.At(35, 15).Near(Pixel::Of(kBlack))) << frame.At(35, 15);
    display.Present();
}

// ---- Fills -----------------------------------------------------------------------

TEST_F(RendererTest, ClearAndFillRectColourExactlyTheirArea) {
    renderer().Clear(kBlue);
    renderer().FillRect({10, 20, 30, 10}, kRed);
    const Frame frame(renderer());
    struct Probe {
        int x, y;
        Color expected;
    };
    // The rectangle starts at (10, 20) and is 30 by 10, so it covers columns 10 to 39 and rows 20
    // to 29. The probes sit on its first and last pixels and directly beside them, so an area one
    // pixel too large or too small is caught.
    for (const Probe& probe : {Probe{0, 0, kBlue}, Probe{63, 63, kBlue}, Probe{10, 20, kRed}, Probe{39, 29, kRed},
                               Probe{9, 25, kBlue}, Probe{40, 25, kBlue}, Probe{25, 19, kBlue}, Probe{25, 30, kBlue}}) {
        EXPECT_TRUE(frame.At(probe.x, probe.y).Near(Pixel::Of(probe.expected)))
            << "at " << probe.x << ", " << probe.y << ": " << frame.At(probe.x, probe.y);
    }
}

TEST_F(RendererTest, TranslucentFillBlendsOverWhatIsThere) {
    renderer().Clear(kWhite);
    renderer().FillRect({0, 0, 64, 64}, kBlue.WithAlpha(0.5f));
    // Half-transparent blue over white keeps half of the red and green, 255 * 0.5 or about 128,
    // while blue stays at 255 from both sides.
    EXPECT_TRUE(PixelAt(32, 32).Near({128, 128, 255, 255}, 4)) << PixelAt(32, 32);
}

TEST_F(RendererTest, RoundedRectCutsItsCornersOnly) {
    struct Case {
        const char* name;
        Rect rect;
        float radius;
        std::vector<std::pair<int, int>> inside;
        std::vector<std::pair<int, int>> outside;
    };
    // In the first case the top left corner is rounded about (20, 20). The middle of pixel (12,
    // 12) is about 10.6 away, inside the radius of 12, and that of pixel (9, 9) about 14.9 away,
    // outside it. With the oversized radius the shape is a circle of radius 20 about (32, 32), and
    // pixel (14, 14) lies about 24.7 from its middle.
    const std::vector<Case> cases = {
        {"radius 12",
         {8, 8, 48, 32},
         12,
         {{32, 24}, {32, 9}, {9, 24}, {54, 24}, {32, 38}, {12, 12}},
         {{9, 9}, {54, 9}, {9, 38}, {54, 38}, {7, 24}, {32, 41}}},
        // A radius too large for the rectangle becomes half its shorter side: a circle here.
        {"oversized radius",
         {12, 12, 40, 40},
         1000,
         {{32, 32}, {13, 32}, {50, 32}, {32, 13}, {32, 50}},
         {{14, 14}, {49, 14}, {14, 49}, {49, 49}}},
        {"no radius", {8, 8, 48, 32}, 0, {{8, 8}, {55, 8}, {8, 39}, {55, 39}}, {{7, 7}, {56, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().Clear(kBlack);
        renderer().FillRoundedRect(c.rect, c.radius, kWhite);
        const Frame frame(renderer());
        for (auto [x, y] : c.inside) {
            EXPECT_TRUE(frame.At(x, y).Near(Pixel::Of(kWhite))) << "inside " << x << ", " << y;
        }
        for (auto [x, y] : c.outside) {
            EXPECT_TRUE(frame.At(x, y).Near(Pixel::Of(kBlack))) << "outside " << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, QuadTurnsClockwiseOnScreen) {
    struct Case {
        float angle;
        std::pair<int, int> covered;
        std::pair<int, int> uncovered;
    };
    // A 40 x 6 bar about (32, 32): lying flat, standing up, and along the falling diagonal.
    for (const Case& c : {Case{0, {50, 32}, {32, 48}}, Case{90, {32, 48}, {50, 32}}, Case{45, {44, 44}, {44, 20}},
                          Case{-45, {44, 20}, {44, 44}}}) {
        SCOPED_TRACE(c.angle);
        renderer().Clear(kBlack);
        // The quad is given by its centre, size and angle in degrees. As y grows downwards, a
        // positive angle turns clockwise: at 45 the bar runs to the lower right. The probe at (44,
        // 44) lies about 17 pixels along it, within its half length of 20, and the mirrored point
        // (44, 20) is well off it.
        renderer().FillQuad({32, 32}, {40, 6}, c.angle, kGreen);
        const Frame frame(renderer());
        EXPECT_TRUE(frame.At(c.covered.first, c.covered.second).Near(Pixel::Of(kGreen)));
        EXPECT_TRUE(frame.At(c.uncovered.first, c.uncovered.second).Near(Pixel::Of(kBlack)));
    }
}

// ---- Sprites ---------------------------------------------------------------------

TEST_F(RendererTest, SpriteShowsOnlyItsSourceRectangle) {
    // Columns 0 to 3 of the texture are red and 4 to 7 blue, so each source rectangle below takes
    // exactly one colour.
    const auto texture = PaintTexture(renderer(), 8, 4, [](int x, int y) { return RedThenBlue(x, y, 8); });
    struct Case {
        Rect source;
        Color expected;
    };
    for (const Case& c : {Case{{0, 0, 4, 4}, kRed}, Case{{4, 0, 4, 4}, kBlue}}) {
        renderer().Clear(kBlack);
        renderer().DrawSprite({"half", texture, c.source, {}}, {0, 0, 64, 64}, kWhite);
        const Frame frame(renderer());
        // The probes sit close to the corners of the target. There, smoothing that reached beyond
        // the source rectangle would mix in the colour of the other half.
        EXPECT_TRUE(frame.At(2, 2).Near(Pixel::Of(c.expected))) << frame.At(2, 2);
        EXPECT_TRUE(frame.At(61, 61).Near(Pixel::Of(c.expected))) << frame.At(61, 61);
    }
}

TEST_F(RendererTest, TintMultipliesColourAndAlpha) {
    const auto texture = PaintTexture(renderer(), 2, 2, [](int, int) { return kWhite; });
    renderer().Clear(kBlack);
    // The tint turns white into (255, 128, 0), and its alpha of 0.5 then halves that over black,
    // giving (128, 64, 0).
    renderer().DrawSprite(Sprite::Whole(texture), {0, 0, 64, 64}, {1.0f, 0.5f, 0.0f, 0.5f});
    EXPECT_TRUE(PixelAt(32, 32).Near({128, 64, 0, 255}, 4)) << PixelAt(32, 32);
}

TEST_F(RendererTest, SpriteRotatesAboutItsCentre) {
    const auto texture = PaintTexture(renderer(), 4, 4, [](int, int) { return kWhite; });
    renderer().Clear(kBlack);
    // The target is centred on (32, 32). Turned by 90 degrees about that point it covers columns
    // 29 to 34 and rows 12 to 51, so (32, 48) becomes white and (48, 32) is left black. Turning
    // about a corner would miss the first probe.
    renderer().DrawSprite(Sprite::Whole(texture), {12, 29, 40, 6}, kWhite, 90);
    const Frame frame(renderer());
    EXPECT_TRUE(frame.At(32, 48).Near(Pixel::Of(kWhite))) << frame.At(32, 48);
    EXPECT_TRUE(frame.At(48, 32).Near(Pixel::Of(kBlack))) << frame.At(48, 32);
}

// A 9 x 9 panel with 3-pixel borders: red corners, green edges, blue centre.
class SlicedSpriteTest : public RendererTest {
protected:
    Sprite Panel() {
        // The bands are 0 to 2, 3 to 5 and 6 to 8. A pixel outside the middle band both ways is a
        // corner, one outside it in a single direction is an edge, and the rest is the centre.
        auto band = [](int i) { return i < 3 ? 0 : (i < 6 ? 1 : 2); };
        auto texture = PaintTexture(renderer(), 9, 9, [&](int x, int y) {
            const bool edgeX = band(x) != 1;
            const bool edgeY = band(y) != 1;
            return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
        });
        return {"panel", texture, {0, 0, 9, 9}, {3, 3, 3, 3}};
    }
};

TEST_F(SlicedSpriteTest, CornersKeepTheirSizeTimesTheBorderScale) {
    struct Probe {
        float borderScale;
        int x, y;
        char expected;
    };
    // Drawn into (2, 2)-(62, 42): corners 3 pixels wide at scale 1, 6 at scale 2.
    const std::vector<Probe> probes = {
        {1, 3, 3, 'r'},   {1, 60, 40, 'r'}, {1, 60, 3, 'r'},  {1, 32, 3, 'g'},  {1, 3, 22, 'g'},
        {1, 60, 22, 'g'}, {1, 32, 40, 'g'}, {1, 32, 22, 'b'}, {1, 10, 10, 'b'}, {2, 6, 6, 'r'},
        {2, 57, 37, 'r'}, {2, 32, 6, 'g'},  {2, 6, 22, 'g'},  {2, 32, 22, 'b'}, {2, 12, 12, 'b'},
    };
    const Sprite panel = Panel();
    for (const Probe& probe : probes) {
        renderer().Clear(kBlack);
        // The probe at (6, 6) tells the scales apart: at scale 1 the corner ends at 5 and the
        // centre would already show there, while at scale 2 it reaches to 8 and the pixel has to
        // be red.
        renderer().DrawSpriteSliced(panel, {2, 2, 60, 40}, kWhite, probe.borderScale);
        // Only the dominant channel is compared, because smoothing may mix neighbouring pieces
        // close to a seam.
        EXPECT_EQ(Dominant(PixelAt(probe.x, probe.y)), probe.expected)
            << "scale " << probe.borderScale << " at " << probe.x << ", " << probe.y << ": "
            << PixelAt(probe.x, probe.y);
    }
}

TEST_F(SlicedSpriteTest, APanelKeptAtAnotherSizeHasTheCornersOfThePanelAsMade) {
    // The 9 x 9 panel kept at twice its size: 6-pixel borders in its texture, 3 on screen.
    auto band = [](int i) { return i < 6 ? 0 : (i < 12 ? 1 : 2); };
    auto surface = PaintSurface(18, 18, [&](int x, int y) {
        const bool edgeX = band(x) != 1;
        const bool edgeY = band(y) != 1;
        return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
    });
    // The pixel scale of 2 says that two texture pixels stand for one pixel of the panel as made,
    // so a border of 6 is drawn 3 wide. The corner then ends at 5 and the probe at (6, 6) shows
    // the blue centre. If the scale were ignored, the corner would reach to 8 and that probe would
    // be red.
    const Sprite panel{"panel", renderer().CreateTexture(surface.get(), {2.0f, 2.0f}), {0, 0, 18, 18}, {6, 6, 6, 6}};
    struct Probe {
        int x, y;
        char expected;
    };
    renderer().Clear(kBlack);
    renderer().DrawSpriteSliced(panel, {2, 2, 60, 40}, kWhite, 1);
    const Frame frame(renderer());
    for (const Probe& probe : {Probe{3, 3, 'r'}, Probe{60, 40, 'r'}, Probe{32, 3, 'g'}, Probe{3, 22, 'g'},
                               Probe{32, 22, 'b'}, Probe{6, 6, 'b'}}) {
        EXPECT_EQ(Dominant(frame.At(probe.x, probe.y)), probe.expected)
            << probe.x << ", " << probe.y << ": " << frame.At(probe.x, probe.y);
    }
}

TEST_F(SlicedSpriteTest, BordersTooWideForTheTargetShrinkToFit) {
    // 6-pixel corners on both sides do not fit 8 pixels: each gets half, nothing of the centre shows.
    renderer().Clear(kBlack);
    renderer().DrawSpriteSliced(Panel(), {0, 0, 8, 8}, kWhite, 2);
    const Frame frame(renderer());
    EXPECT_EQ(Dominant(frame.At(1, 1)), 'r');
    EXPECT_EQ(Dominant(frame.At(6, 6)), 'r');
    EXPECT_EQ(Dominant(frame.At(6, 1)), 'r');
    EXPECT_TRUE(frame.At(9, 9).Near(Pixel::Of(kBlack)));
    // The whole frame is searched, as a sliver of the centre could appear anywhere between the
    // corners. The threshold leaves room for a faint trace of blue from smoothing.
    EXPECT_FALSE(frame.Any([](const Pixel& p) { return p.b > 100; }));
}

TEST_F(SlicedSpriteTest, PiecesMeetWithoutGapsAtFractionalPositions) {
    // With a panel that is white throughout, any dark pixel inside it must be the black background
    // showing between two pieces.
    const auto white = PaintTexture(renderer(), 9, 9, [](int, int) { return kWhite; });
    const Sprite panel{"panel", white, {0, 0, 9, 9}, {3, 3, 3, 3}};
    for (float borderScale : {1.0f, 1.3f, 2.7f}) {
        renderer().Clear(kBlack);
        renderer().DrawSpriteSliced(panel, {2.4f, 3.6f, 50.3f, 40.7f}, kWhite, borderScale);
        const Frame frame(renderer());
        // The panel spans 2.4 to 52.7 across and 3.6 to 44.3 down. The loops visit only pixels
        // that lie wholly inside it, columns 3 to 51 and rows 4 to 43, so partly covered outer
        // edges cannot be taken for gaps.
        for (int y = 4; y < 44; ++y) {
            for (int x = 3; x < 52; ++x) {
                // The test stops at the first gap, since a seam along a whole row would otherwise
                // report every pixel of it.
                ASSERT_TRUE(frame.At(x, y).Near(Pixel::Of(kWhite)))
                    << "gap at " << x << ", " << y << " with border scale " << borderScale;
            }
        }
    }
}

// The pieces of a completed picture lie side by side at fractional places: no
// pixel between them may stay as it was below (a dark seam across the picture).
TEST_F(RendererTest, PicturesSideBySideAtFractionalPlacesMeetWithoutASeam) {
    const auto white = PaintTexture(renderer(), 8, 8, [](int, int) { return kWhite; });
    const Sprite piece{"piece", white, {0, 0, 8, 8}, {}};
    for (const float side : {10.3f, 11.7f, 9.5f}) {
        renderer().Clear(kBlack);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Each place is worked out from the column and row rather than added up, so
                // rounding errors do not build up from piece to piece.
                renderer().DrawSprite(piece, {2.4f + side * column, 1.6f + side * row, side, side}, kWhite);
            }
        }
        const Frame frame(renderer());
        // For a side of 10.3 the last piece ends at 53.9 across and 53.1 down. The cut to 53 and
        // the minus 1 give 52, which keeps the loops clear of the outer edge in both directions.
        // The limit of 63 would matter only for larger pieces.
        const int end = static_cast<int>(2.4f + side * 5) - 1;
        for (int y = 3; y < std::min(end, 63); ++y) {
            for (int x = 3; x < std::min(end, 63); ++x) {
                ASSERT_TRUE(frame.At(x, y).Near(Pixel::Of(kWhite)))
                    << "seam at " << x << ", " << y << " for pieces of " << side;
            }
        }
    }
}

// A translucent pill (of odd or even height): its middle row is painted once, like every other.
TEST_F(RendererTest, ATranslucentPillIsEvenAcrossItsMiddleRow) {
    // Half the height falls between two rows for 20 and 32, in the middle of a row for 21 and 33,
    // and elsewhere within a row for 20.6. Upper and lower parts that meet there could paint a row
    // twice, which shows only with a translucent colour.
    for (const float height : {21.0f, 33.0f, 20.6f, 20.0f, 32.0f}) {
        renderer().Clear(kWhite);
        // The radius of 100 is far more than fits, so it becomes half the height and the ends are
        // fully round.
        renderer().FillRoundedRect({4, 10, 50, height}, 100, kRed.WithAlpha(0.5f));
        const Frame frame(renderer());
        const Pixel middle = frame.At(29, 10 + static_cast<int>(height / 2));
        // The two outermost rows at the top and bottom are left out: for height 21 the pill covers
        // rows 10 to 30 and the loop runs from 12 to 28.
        for (int y = 12; y < 8 + static_cast<int>(height); ++y) {
            EXPECT_TRUE(frame.At(29, y).Near(middle)) << "height " << height << " at 29, " << y;
            // In the round ends, every painted pixel is the same blend.
            for (const int x : {6, 8, 10, 12}) {
                const Pixel end = frame.At(x, y);
                // Pixels beyond the curve keep the white background and are passed over. All
                // others must have the one blend, so a pixel painted twice shows up as too dark.
                if (!end.Near(Pixel::Of(kWhite)))
                    EXPECT_TRUE(end.Near(middle)) << "height " << height << " at " << x << ", " << y << ": " << end;
            }
        }
    }
}

// A translucent circle (a round close button) has no line through its middle either way.
TEST_F(RendererTest, ATranslucentCircleIsEvenThroughItsMiddle) {
    for (const float side : {40.0f, 41.0f}) {
        renderer().Clear(kWhite);
        renderer().FillRoundedRect({10, 10, side, side}, side / 2, kBlue.WithAlpha(0.3f));
        const Frame frame(renderer());
        // This reference pixel lies well inside the circle but away from its middle row and
        // column, so a line painted twice there cannot spoil it.
        const Pixel inside = frame.At(20, 20);
        // The middle is 30 for both sides, as 20.5 is cut to 20. The odd side places the true
        // centre inside this pixel and the even side on its edge.
        const int middle = 10 + static_cast<int>(side / 2);
        for (int along = 16; along < static_cast<int>(side); ++along) {
            EXPECT_TRUE(frame.At(middle, along).Near(inside))
                << "side " << side << " column " << middle << ", " << along;
            EXPECT_TRUE(frame.At(along, middle).Near(inside)) << "side " << side << " row " << along << ", " << middle;
        }
    }
}

TEST_F(RendererTest, FilledSpriteIsCutFromTheLeftNotSqueezed) {
    const auto texture = PaintTexture(renderer(), 8, 2, [](int x, int y) { return RedThenBlue(x, y, 8); });
    struct Probe {
        float fill;
        int x;
        Color expected;
    };
    // Drawn into (0, 0)-(64, 16) over black: red on 0..32, blue on 32..64.
    const std::vector<Probe> probes = {
        {0.25f, 4, kRed},    {0.25f, 20, kBlack}, {0.5f, 28, kRed},  {0.5f, 36, kBlack}, {0.75f, 44, kBlue},
        {0.75f, 52, kBlack}, {1.0f, 60, kBlue},   {2.0f, 60, kBlue}, {0.0f, 4, kBlack},  {-1.0f, 4, kBlack},
    };
    for (const Probe& probe : probes) {
        renderer().Clear(kBlack);
        // The fill cuts the target at that share of its width: 0.25 ends at 16, so x 4 is red and
        // x 20 stays black. The probe at 28 with a fill of 0.5 rules out squeezing, because a
        // picture pressed into 32 pixels would already be blue there. Fills above 1 draw like 1,
        // and those below 0 draw nothing.
        renderer().DrawSpriteFilled(Sprite::Whole(texture), {0, 0, 64, 16}, kWhite, probe.fill);
        EXPECT_TRUE(PixelAt(probe.x, 8).Near(Pixel::Of(probe.expected)))
            << "fill " << probe.fill << " at x " << probe.x << ": " << PixelAt(probe.x, 8);
    }
}

// ---- Clipping --------------------------------------------------------------------

TEST_F(RendererTest, ClipsNestByIntersectionAndPopBack) {
    renderer().Clear(kBlack);
    renderer().PushClip({0, 0, 40, 40});
    // The second clip overlaps the first only in 20 to 40 both ways, so the red fill may reach
    // (30, 30) but neither (10, 30) nor (45, 45).
    renderer().PushClip({20, 20, 40, 40});
    renderer().FillRect({0, 0, 64, 64}, kRed);
    renderer().PopClip();
    // One clip is still in force and has to be the first one again, not the overlap. That lets
    // green reach (5, 5), while (5, 50) below the clip stays black.
    renderer().FillRect({0, 0, 10, 64}, kGreen);
    renderer().PopClip();
    renderer().FillRect({60, 0, 4, 64}, kBlue);
    const Frame frame(renderer());
    struct Probe {
        int x, y;
        Color expected;
    };
    for (const Probe& probe : {Probe{30, 30, kRed}, Probe{10, 30, kBlack}, Probe{45, 45, kBlack}, Probe{5, 5, kGreen},
                               Probe{5, 50, kBlack}, Probe{62, 50, kBlue}}) {
        EXPECT_TRUE(frame.At(probe.x, probe.y).Near(Pixel::Of(probe.expected)))
            << "at " << probe.x << ", " << probe.y << ": " << frame.At(probe.x, probe.y);
    }
}

TEST_F(RendererTest, DisjointClipsLetNothingThrough) {
    renderer().Clear(kBlack);
    renderer().PushClip({0, 0, 10, 10});
    // The two clips share no area. Their empty overlap must go on counting as a clip that lets
    // nothing through and not be taken for having no clip at all.
    renderer().PushClip({30, 30, 10, 10});
    renderer().FillRect({0, 0, 64, 64}, kRed);
    renderer().PopClip();
    renderer().PopClip();
    EXPECT_FALSE(Frame(renderer()).Any([](const Pixel& p) { return p.r > 0; }));
}

TEST_F(RendererTest, EveryKindOfDrawingRespectsTheClip) {
    const auto texture = PaintTexture(renderer(), 9, 9, [](int, int) { return kWhite; });
    const Sprite sliced{"sliced", texture, {0, 0, 9, 9}, {3, 3, 3, 3}};
    const Rect all{0, 0, 64, 64};
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
    };
    // Each kind of drawing gets its own row, so a new way to draw needs one here to be held to the
    // clip.
    const std::vector<Case> cases = {
        {"rect", [&](Renderer& r) { r.FillRect(all, kWhite); }},
        {"rounded rect", [&](Renderer& r) { r.FillRoundedRect(all, 8, kWhite); }},
        {"quad",
         [&](Renderer& r) {
             r.FillQuad({32, 32}, {60, 60}, 30, kWhite);
         }},
        {"sprite", [&](Renderer& r) { r.DrawSprite(Sprite::Whole(texture), all, kWhite); }},
        {"rotated sprite", [&](Renderer& r) { r.DrawSprite(Sprite::Whole(texture), all, kWhite, 20); }},
        {"sliced sprite", [&](Renderer& r) { r.DrawSpriteSliced(sliced, all, kWhite); }},
        {"filled sprite", [&](Renderer& r) { r.DrawSpriteFilled(Sprite::Whole(texture), all, kWhite, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().Clear(kBlack);
        renderer().PushClip({0, 0, 32, 64});
        c.draw(renderer());
        renderer().PopClip();
        const Frame frame(renderer());
        // Without this check, a call that drew nothing at all would pass the test of the right
        // half.
        EXPECT_TRUE(frame.At(28, 32).Near(Pixel::Of(kWhite))) << frame.At(28, 32);
        // The result is gathered in one flag, so a clip that fails is reported once and not for up
        // to 2048 pixels.
        bool rightHalfUntouched = true;
        for (int y = 0; y < 64; ++y) {
            for (int x = 32; x < 64; ++x) rightHalfUntouched = rightHalfUntouched && frame.At(x, y).r == 0;
        }
        EXPECT_TRUE(rightHalfUntouched);
    }
}

TEST_F(RendererTest, ClearIgnoresTheClipAndUnmatchedPopIsLogged) {
    renderer().PushClip({0, 0, 8, 8});
    // The clear has to colour (60, 60) although the clip ends at 8.
    renderer().Clear(kGreen);
    renderer().PopClip();
    // This second pop has no push to match. It must leave one warning and change nothing in the
    // picture.
    renderer().PopClip();
    EXPECT_TRUE(PixelAt(60, 60).Near(Pixel::Of(kGreen)));
    EXPECT_EQ(log.Count(LogLevel::Warning, "PopClip"), 1);
}

// ---- Recorded frames ---------------------------------------------------------------

// The bytes of a whole frame read back.
std::vector<Uint8> Bytes(Renderer& renderer) {
    // Alpha is included here, unlike in Near, so that frames compare exactly. Going pixel by pixel
    // leaves out any padding at the ends of the surface's rows, whose contents would mean nothing.
    const Frame frame(renderer);
    std::vector<Uint8> bytes;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Pixel p = frame.At(x, y);
            bytes.insert(bytes.end(), {static_cast<Uint8>(p.r), static_cast<Uint8>(p.g), static_cast<Uint8>(p.b),
                                       static_cast<Uint8>(p.a)});
        }
    }
    return bytes;
}

// A frame drawn from its record (shadows cut to what shows, mid-wide fills cut
// into columns, a number on a tile copied from a flattened picture) has exactly
// the bytes of the same calls drawn at once, one by one.
TEST(RecordedFrameTest, TilesDrawnFromTheRecordMatchTheCallsDrawnAtOnce) {
    struct Case {
        const char* name;
        Vector2 at;           // the tile's corner
        float side;           // its size
        Color face;           // opaque
        Color number;         // the tint of its number
        Vector2 numberShift;  // where the number sits on the face
    };
    const std::vector<Case> cases = {
        {"whole pixels", {20, 10}, 100, Color::Hex(0xF6E7C8), Color::Hex(0x5A3A22), {18, 30}},
        {"fractions", {20.3f, 10.7f}, 99.6f, Color::Hex(0xF6E7C8), Color::Hex(0x138A83), {17.6f, 30.2f}},
        {"see-through number", {51.5f, 3.25f}, 73.5f, Color::Hex(0x22303C), Color::Hex(0xE8E1D5, 0.6f), {9.9f, 20.5f}},
        {"wide tile", {4, 4}, 180, Color::Hex(0x8A5A36), Color::Hex(0xFFFFFF, 0.9f), {60.4f, 70.5f}},
    };
    Log log;
    log.SetEcho(false);
    // Both displays have the same size and get the same calls. One draws between BeginFrame and
    // EndFrame, the other without them, and so gives the bytes to expect.
    HeadlessDisplay recorded(240, 200, log);
    HeadlessDisplay atOnce(240, 200, log);
    // A number: white glyph-like strokes with soft edges, to be tinted.
    auto glyph = [](int x, int y) {
        // The stroke value runs from 0 to 1, since the remainder lies in 0..22 and is measured
        // from 11. Alpha is therefore full up to a stroke of 0.2 and falls to 0.2 at a stroke of
        // 1, which gives a wide mix of blends to compare.
        const float stroke = std::abs(static_cast<float>((x * 7 + y * 3) % 23) - 11.0f) / 11.0f;
        return kWhite.WithAlpha(std::clamp(1.2f - stroke, 0.0f, 1.0f));
    };
    // A texture belongs to the renderer that made it, so each display needs its own copy of the
    // same picture.
    const std::shared_ptr<Texture> recordedNumber = PaintTexture(recorded.GetRenderer(), 41, 33, glyph);
    const std::shared_ptr<Texture> atOnceNumber = PaintTexture(atOnce.GetRenderer(), 41, 33, glyph);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&c](Renderer& renderer, const std::shared_ptr<Texture>& number) {
            renderer.Clear(Color::Hex(0x2B3A55));
            // The shadow goes first and is offset by 2 pixels, so the opaque face drawn after it
            // hides all but a rim along the right and bottom. The record may leave out the hidden
            // part only if the bytes stay the same.
            renderer.FillRoundedRect({c.at.x + 2, c.at.y + 2, c.side, c.side}, c.side * 0.14f,
                                     Color::Hex(0x3B2F20, 0.45f));
            renderer.FillRoundedRect({c.at.x, c.at.y, c.side, c.side}, c.side * 0.14f, c.face);
            renderer.DrawSprite(Sprite::Whole(number), {c.at.x + c.numberShift.x, c.at.y + c.numberShift.y, 41, 33},
                                c.number);
        };
        draw(atOnce.GetRenderer(), atOnceNumber);
        const std::vector<Uint8> expected = Bytes(atOnce.GetRenderer());
        // The number is flattened once it has been drawn in two frames running.
        for (int frame = 0; frame < 3; ++frame) {
            recorded.GetRenderer().BeginFrame();
            draw(recorded.GetRenderer(), recordedNumber);
            recorded.GetRenderer().EndFrame(true);
            EXPECT_EQ(Bytes(recorded.GetRenderer()), expected) << "frame " << frame;
        }
        // This shows that flattening did take place. Otherwise the comparison above would pass
        // without having tested it.
        EXPECT_GT(recorded.GetRenderer().FlattenedPixels(), 0);
    }
}

// Under a popup: a board of tiles, a dim over everything, then an opaque card
// with rounded corners over the middle. What the card hides is skipped, fills
// partly under it are drawn around it, what lies partly under its edges or
// corners is still drawn, and the bytes are those of the same calls drawn at
// once, one by one.
TEST(RecordedFrameTest, WhatACardHidesIsSkippedWithoutChangingAByte) {
    Log log;
    log.SetEcho(false);
    HeadlessDisplay recorded(400, 400, log);
    HeadlessDisplay atOnce(400, 400, log);
    // Alpha steps from 0 to 1 in eighths along the diagonals, so the picture has fully clear,
    // partly clear and opaque pixels.
    auto picture = [](int x, int y) { return Color::Hex(0x102030).WithAlpha(static_cast<float>((x + y) % 9) / 8.0f); };
    const std::shared_ptr<Texture> recordedPicture = PaintTexture(recorded.GetRenderer(), 30, 30, picture);
    const std::shared_ptr<Texture> atOncePicture = PaintTexture(atOnce.GetRenderer(), 30, 30, picture);
    auto draw = [](Renderer& renderer, const std::shared_ptr<Texture>& texture, float dim) {
        renderer.Clear(Color::Hex(0x2B3A55));
        // A backdrop and a board frame, each partly under the card: drawn only where it does not lie.
        renderer.FillRect({0, 0, 400, 400}, Color::Hex(0xEFE8DA));
        renderer.FillRoundedRect({2, 2, 396, 396}, 12, Color::Hex(0x2D333F));
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                // The tiles are 44 wide and 50 apart, so eight of them span the 400 pixels of the
                // display with gaps that show the board frame. Some lie wholly under the card,
                // some partly and some beside it.
                const Rect tile{static_cast<float>(column) * 50 + 3, static_cast<float>(row) * 50 + 3, 44, 44};
                renderer.FillRoundedRect(tile, 6, Color::Hex(0xF6E7C8));
                // Scaled pictures: drawn whole or not at all.
                renderer.DrawSprite(Sprite::Whole(texture), {tile.x + 4.5f, tile.y + 4.5f, 35, 35}, kWhite);
            }
        }
        renderer.FillRect({0, 0, 400, 400}, Color::Hex(0x000000, dim));
        // The card covers 30.5 to 370.5 across and 40 to 370 down. Its left and right edges fall
        // inside a pixel column, and its corners of radius 40 leave parts of the tiles below them
        // visible, so treating its whole rectangle as hidden would change bytes.
        renderer.FillRoundedRect({30.5f, 40, 340, 330}, 40, Color::Hex(0xFFF8EE));
        // This translucent fill comes after the card and lies on it, so it must be drawn, and the
        // card's own pixels below it are still needed for the blend.
        renderer.FillRoundedRect({100, 120, 200, 60}, 12, Color::Hex(0x138A83, 0.3f));
    };
    // A dim of 0 is a fill that changes nothing, while the other two darken whatever shows around
    // the card.
    for (float dim : {0.0f, 0.35f, 0.8f}) {
        draw(atOnce.GetRenderer(), atOncePicture, dim);
        const std::vector<Uint8> expected = Bytes(atOnce.GetRenderer());
        recorded.GetRenderer().BeginFrame();
        draw(recorded.GetRenderer(), recordedPicture, dim);
        recorded.GetRenderer().EndFrame(true);
        EXPECT_EQ(Bytes(recorded.GetRenderer()), expected) << "dim " << dim;
    }
}

// Pictures drawn at another size than they were made (9-sliced panels, scaled
// pictures) are drawn from copies stretched to that size once they have been
// drawn in two frames running, moving or not: the bytes stay those of SDL
// stretching, tinting and blending each call itself, in either pixel layout.
TEST(RecordedFrameTest, StretchedPicturesDrawnFromTheRecordMatchTheCallsDrawnAtOnce) {
    struct Case {
        const char* name;
        Uint32 layout;  // of the picture
        bool sliced;    // a panel with 6-pixel borders, else the whole picture
        Rect at;        // where it is drawn in the first frame
        Color tint;
        float opacity;  // of the picture's own pixels
        bool clipped;   // a clip cuts it: drawn the plain way, still the same bytes
        bool copied;    // whether a stretched copy is drawn
    };
    // The two layouts pictures come in: as PNGs decode, and as SDL's software renderer draws.
    constexpr Uint32 kRgba = SDL_PIXELFORMAT_RGBA32;
    constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;
    const std::vector<Case> cases = {
        {"tinted panel", kRgba, true, {20.4f, 30.6f, 151, 47}, Color::Hex(0x138A83), 0.8f, false, true},
        {"faded panel", kArgb, true, {5, 7, 96, 120}, Color::Hex(0xFFF8EE, 0.55f), 1.0f, false, true},
        {"opaque picture grown", kRgba, false, {11, 9, 130, 77}, kWhite, 1.0f, false, true},
        {"opaque picture grown, tinted", kArgb, false, {11.5f, 9, 93, 140}, Color::Hex(0xC2404F), 1.0f, false, true},
        {"see-through picture shrunk", kRgba, false, {40, 50, 17, 13}, Color::Hex(0x2E3440, 0.9f), 0.6f, false, true},
        {"clipped panel", kRgba, true, {-20, 100, 151, 47}, Color::Hex(0xE4AB2A), 0.8f, true, false},
    };
    Log log;
    log.SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDisplay recorded(240, 200, log);
        HeadlessDisplay atOnce(240, 200, log);
        // The pattern gives neighbouring pixels different colours, so a stretch that samples
        // slightly differently changes bytes. Adding up to 199 to the blue value of 0xA0 can carry
        // into green. Alpha runs from 0.4 to 1.0 before the opacity is applied, so even an opacity
        // of 1 leaves see-through pixels.
        auto paint = [&c](int x, int y) {
            return Color::Hex(0x3050A0 + (x * 37 + y * 11) % 200)
                .WithAlpha(c.opacity * (0.4f + 0.6f * ((x + y) % 5) / 4));
        };
        auto make = [&](Renderer& renderer) {
            auto rgba = PaintSurface(24, 20, paint);
            // The conversion returns a new surface that belongs to this lambda. It is freed by
            // hand below, once the texture has been made from it.
            SDL_Surface* layout = SDL_ConvertSurfaceFormat(rgba.get(), c.layout, 0);
            std::shared_ptr<Texture> texture = renderer.CreateTexture(layout);
            SDL_FreeSurface(layout);
            Sprite sprite = Sprite::Whole(texture);
            if (c.sliced) sprite.border = {6, 6, 6, 6};
            return sprite;
        };
        const Sprite recordedSprite = make(recorded.GetRenderer());
        const Sprite atOnceSprite = make(atOnce.GetRenderer());
        // The shift over the four frames is 0, 0, 1 and 2 pixels while the size stays the same, so
        // a copy made while the picture stood still is also checked once it moves.
        for (int frame = 0; frame < 4; ++frame) {
            // Still for two frames, then one pixel to the right each frame.
            const Rect at{c.at.x + static_cast<float>(std::max(0, frame - 1)), c.at.y, c.at.width, c.at.height};
            auto draw = [&](Renderer& renderer, const Sprite& sprite) {
                renderer.Clear(Color::Hex(0x2B3A55));
                if (c.clipped) renderer.PushClip({0, 0, 100, 200});
                // The cases without borders go through the sliced call too, so a sprite with an
                // empty border has to come out the same in both displays there as well.
                renderer.DrawSpriteSliced(sprite, at, c.tint);
                // The same picture at a second size in the same frame.
                renderer.DrawSprite(sprite, {at.x, at.y + at.height + 2, at.width / 2, at.height / 2}, c.tint);
                if (c.clipped) renderer.PopClip();
            };
            draw(atOnce.GetRenderer(), atOnceSprite);
            const std::vector<Uint8> expected = Bytes(atOnce.GetRenderer());
            recorded.GetRenderer().BeginFrame();
            draw(recorded.GetRenderer(), recordedSprite);
            recorded.GetRenderer().EndFrame(true);
            // The test stops at the first frame that differs, since the frames after it would most
            // likely only repeat the same long difference.
            ASSERT_EQ(Bytes(recorded.GetRenderer()), expected) << "frame " << frame;
        }
        // Equal bytes alone do not tell which way the picture was drawn. This shows that a copy
        // was used where one is expected, and that none was made for the clipped panel.
        EXPECT_EQ(recorded.GetRenderer().StretchedPixels() > 0, c.copied);
    }
}

// ---- Textures and read-back --------------------------------------------------------

TEST_F(RendererTest, ReadPixelsScalesTheFrame) {
    renderer().Clear(kBlue);
    renderer().FillRect({0, 0, 32, 64}, kRed);
    // The 64 by 64 frame shrinks to 16 by 8, so the border between red and blue moves from column
    // 32 to column 8. The probes at 2 and 13 stay clear of the pixels smoothed around it.
    const Frame small(renderer(), 16, 8);
    ASSERT_TRUE(small.IsValid());
    EXPECT_EQ(small.Width(), 16);
    EXPECT_EQ(small.Height(), 8);
    EXPECT_TRUE(small.At(2, 4).Near(Pixel::Of(kRed)));
    EXPECT_TRUE(small.At(13, 4).Near(Pixel::Of(kBlue)));
}

TEST_F(RendererTest, SavedPngLoadsBackWithItsSizeAndPicture) {
    const TemporaryFolder folder;
    renderer().Clear(kBlue);
    renderer().FillRect({0, 0, 32, 64}, kRed);
    // The folder "shots" is not made by the test, so SavePng has to create it.
    const auto file = folder / "shots" / "frame.png";
    ASSERT_TRUE(renderer().SavePng(file, 32, 24));

    const auto texture = renderer().LoadTexture(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(texture->Height(), 24);
    renderer().Clear(kBlack);
    // The saved picture is stretched over the whole frame again, where its colours meet at column
    // 32. The probes lie far from that line on either side.
    renderer().DrawSprite(Sprite::Whole(texture), {0, 0, 64, 64}, kWhite);
    const Frame frame(renderer());
    EXPECT_TRUE(frame.At(8, 32).Near(Pixel::Of(kRed))) << frame.At(8, 32);
    EXPECT_TRUE(frame.At(56, 32).Near(Pixel::Of(kBlue))) << frame.At(56, 32);
}

TEST_F(RendererTest, UnloadablePicturesAreLoggedByName) {
    const TemporaryFolder folder;
    const auto notAPicture = folder.Write("notes.png", "just some text");
    for (const auto& file : {folder / "missing.png", notAPicture}) {
        EXPECT_EQ(renderer().LoadTexture(file), nullptr);
        // The message has to contain the path, so that a reader of the log can tell which picture
        // is missing or broken.
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << file;
    }
    EXPECT_EQ(renderer().CreateTexture(nullptr), nullptr);
    // An empty fragment matches any message, so this counts all errors: one for each of the two
    // files and one for the null surface.
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 3);
}

TEST(TextureLifetimeTest, TextureOutlivingItsDisplayLetsGoSafely) {
    Log log;
    log.SetEcho(false);
    // The pointer is declared outside the block, so the texture object lives on after the display
    // and its renderer are gone.
    std::shared_ptr<Texture> survivor;
    {
        HeadlessDisplay display(8, 8, log);
        survivor = PaintTexture(display.GetRenderer(), 2, 2, [](int, int) { return kRed; });
        ASSERT_NE(survivor->Handle(), nullptr);
    }
    // SDL freed the texture with its renderer; freeing it again would corrupt memory.
    EXPECT_EQ(survivor->Handle(), nullptr);
    // The size is held by the texture object itself and can still be asked for when the SDL
    // texture no longer exists.
    EXPECT_EQ(survivor->Width(), 2);
    // Clearing SDL's error text first ensures that whatever stands there after the reset came from
    // the reset. SDL sets an error when it is asked to destroy a texture that is not valid.
    SDL_ClearError();
    survivor.reset();
    EXPECT_STREQ(SDL_GetError(), "") << "the texture was handed back to SDL a second time";
}

TEST(TextureLifetimeTest, PicturesStillLoadAfterAnotherDisplayCloses) {
    Log log;
    log.SetEcho(false);
    const TemporaryFolder folder;
    const auto file = folder / "red.png";
    // The picture is written directly with SDL_image, whose save returns 0 on success, so no
    // display of the engine is involved before the part being tested.
    ASSERT_EQ(IMG_SavePNG(PaintSurface(4, 4, [](int, int) { return kRed; }).get(), file.string().c_str()), 0);

    // This display is open before the other one comes and goes. If closing the second shut down
    // something the two share, the load below would fail.
    HeadlessDisplay staying(8, 8, log);
    { HeadlessDisplay closing(8, 8, log); }
    EXPECT_NE(staying.GetRenderer().LoadTexture(file), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// ---- Sprite atlases --------------------------------------------------------------

// A 64 x 32 atlas picture beside its JSON description.
class SpriteAtlasTest : public RendererTest {
protected:
    // Members are built before the constructor body runs, so the folder is there when the sheet is
    // written. The sheet is red in columns 0 to 31 and blue from 32 on.
    SpriteAtlasTest() {
        IMG_SavePNG(PaintSurface(64, 32, [](int x, int y) { return RedThenBlue(x, y, 64); }).get(),
                    (folder / "sheet.png").string().c_str());
    }

    std::optional<SpriteAtlas> LoadAtlas(const std::string& json) {
        // The description is written next to the sheet, because its "texture" entry holds only a
        // file name. Each call in a test overwrites the description before it.
        return SpriteAtlas::Load(renderer(), folder.Write("atlas.json", json), log);
    }

    TemporaryFolder folder;
};

TEST_F(SpriteAtlasTest, FindsSpritesByNameWithTheirRectanglesAndBorders) {
    const auto atlas = LoadAtlas(R"({"texture": "sheet.png", "sprites": [
        {"name": "right", "x": 32, "y": 0, "w": 32, "h": 32, "border": [4, 5, 6, 7]},
        {"name": "left", "x": 0, "y": 0, "w": 32, "h": 32}]})");
    ASSERT_TRUE(atlas.has_value());
    // The names come back sorted, not in file order, for "right" stands first in the description.
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"left", "right"}));

    const auto left = atlas->Find("left");
    const auto right = atlas->Find("right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->name, "left");
    EXPECT_EQ(left->source, (Rect{0, 0, 32, 32}));
    EXPECT_TRUE(left->border.IsEmpty());
    EXPECT_EQ(right->source, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(right->border, (SpriteBorder{4, 5, 6, 7}));
    // Both sprites point to one texture, so the sheet is loaded once however many sprites are cut
    // from it.
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_EQ(atlas->Find("middle"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    renderer().Clear(kBlack);
    renderer().DrawSprite(*right, {0, 0, 64, 64}, kWhite);
    EXPECT_TRUE(PixelAt(32, 32).Near(Pixel::Of(kBlue)));
}

TEST_F(SpriteAtlasTest, AnAtlasKeptSmallerDrawsEachSpriteAsBefore) {
    const std::filesystem::path file = folder.Write("atlas.json", R"({"texture": "sheet.png", "sprites": [
        {"name": "right", "x": 32, "y": 0, "w": 32, "h": 32, "border": [4, 6, 8, 2]}]})");
    // At half size the 64 by 32 sheet becomes 32 by 16. The source rectangle and borders are
    // halved with it, so x 32 becomes 16 and the border 4, 6, 8, 2 becomes 2, 3, 4, 1. The texture
    // carries the pixel scale, from which drawing can restore the borders as made.
    const auto half = SpriteAtlas::Load(renderer(), file, log, 0.5f);
    ASSERT_TRUE(half.has_value());
    const auto right = half->Find("right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->texture->Width(), 32);
    EXPECT_EQ(right->texture->Height(), 16);
    EXPECT_EQ(right->texture->PixelScale(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(right->source, (Rect{16, 0, 16, 16}));
    EXPECT_EQ(right->border, (SpriteBorder{2, 3, 4, 1}));

    // The right half only, all of it: no red from the left half creeps in at the edges.
    renderer().Clear(kBlack);
    renderer().DrawSprite(*right, {0, 0, 64, 64}, kWhite);
    const Frame frame(renderer());
    // The sprite's left edge is where red and blue meet on the sheet. Shrinking the sheet as one
    // picture or smoothing across that edge could tint the outermost pixels, so the whole frame is
    // searched.
    EXPECT_FALSE(frame.Any([](const Pixel& p) { return !p.Near(Pixel::Of(kBlue)); }));

    // Not smaller than asked for, nor larger than made.
    const auto whole = SpriteAtlas::Load(renderer(), file, log, 1.5f);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->Find("right")->texture->Width(), 64);
    EXPECT_EQ(whole->Find("right")->source, (Rect{32, 0, 32, 32}));
}

TEST_F(SpriteAtlasTest, ATiledAtlasKeptATenthAsLargeStillFitsItsTextureEdgeToEdge) {
    // The level previews: 10 x 5 tiles of 192 pixels, kept a tenth as large for a small window.
    IMG_SavePNG(PaintSurface(1920, 960, [](int x, int y) { return RedThenBlue(x, y, 1920); }).get(),
                (folder / "previews.png").string().c_str());
    std::string sprites;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 10; ++column) {
            // The comma goes before every entry but the first. Names count through the grid as row
            // * 10 + column, so the tile in row 4 and column 9 is "49".
            sprites += std::string(sprites.empty() ? "" : ",") + R"({"name": ")" + std::to_string(row * 10 + column) +
                       R"(", "x": )" + std::to_string(column * 192) + R"(, "y": )" + std::to_string(row * 192) +
                       R"(, "w": 192, "h": 192})";
        }
    }
    const auto atlas = SpriteAtlas::Load(
        renderer(), folder.Write("previews.json", R"({"texture": "previews.png", "sprites": [)" + sprites + "]}"), log,
        0.1f);
    ASSERT_TRUE(atlas.has_value());
    // A tenth of 192 is 19.2, which a float cannot hold exactly. A last tile that ended a hair
    // beyond the texture could be reported as cut to fit, so the log has to stay completely empty.
    EXPECT_EQ(log.Entries().size(), 0u) << (log.Entries().empty() ? "" : log.Entries().front().text);
    ASSERT_EQ(atlas->Names().size(), 50u);
    const float width = atlas->Find("0")->texture->Size().x;
    const float height = atlas->Find("0")->texture->Size().y;
    for (int row = 0; row < 5; ++row) {
        // Neighbours meet, and the last of a row ends on the texture's edge.
        for (int column = 0; column + 1 < 10; ++column) {
            // The edges are compared for exact equality, as even a tiny difference would be a gap
            // or an overlap between neighbours.
            EXPECT_EQ(atlas->Find(std::to_string(row * 10 + column))->source.xMax(),
                      atlas->Find(std::to_string(row * 10 + column + 1))->source.x);
        }
        EXPECT_EQ(atlas->Find(std::to_string(row * 10 + 9))->source.xMax(), width);
    }
    EXPECT_EQ(atlas->Find("49")->source.yMax(), height);
}

TEST_F(SpriteAtlasTest, BrokenEntriesAreLoggedAndSkippedWhileGoodOnesStay) {
    // Seven entries are broken: no name, an empty name, a word for x, no height, a place beyond
    // the 64-pixel sheet, zero width, and a plain string. The last entry is sound but repeats a
    // name; it brings a warning instead of an error, and the first "good" keeps its rectangle.
    const auto atlas = LoadAtlas(R"({"texture": "sheet.png", "sprites": [
        {"name": "good", "x": 0, "y": 0, "w": 8, "h": 8},
        {"x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "", "x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "wordy", "x": "zero", "y": 0, "w": 8, "h": 8},
        {"name": "short", "x": 0, "y": 0, "w": 8},
        {"name": "outside", "x": 100, "y": 0, "w": 8, "h": 8},
        {"name": "flat", "x": 0, "y": 0, "w": 0, "h": 8},
        "not an object",
        {"name": "good", "x": 8, "y": 8, "w": 8, "h": 8}]})");
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->Names(), std::vector<std::string>{"good"});
    EXPECT_EQ(atlas->Find("good")->source, (Rect{0, 0, 8, 8}));
    EXPECT_EQ(log.Count(LogLevel::Error, "skipped"), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"good\" appears twice"));
}

TEST_F(SpriteAtlasTest, OverhangingRectanglesAreCutAndBadBordersDropped) {
    // The rectangle would reach 80 across and 48 down on a sheet of 64 by 32, so 16 by 16 of it
    // remains. A border needs four numbers; with three it is dropped while the sprite itself
    // stays.
    const auto atlas = LoadAtlas(R"({"texture": "sheet.png", "sprites": [
        {"name": "edge", "x": 48, "y": 16, "w": 32, "h": 32, "border": [1, 2, 3]}]})");
    ASSERT_TRUE(atlas.has_value());
    const auto edge = atlas->Find("edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->source, (Rect{48, 16, 16, 16}));
    EXPECT_TRUE(edge->border.IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut to fit"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"border\""));
}

TEST_F(SpriteAtlasTest, UnreadableAtlasesGiveNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string json;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"texture\": ", "not valid JSON"},
        {"no texture", R"({"sprites": []})", "no \"texture\""},
        {"missing texture", R"({"texture": "absent.png", "sprites": []})", "absent.png"},
        {"sprites not a list", R"({"texture": "sheet.png", "sprites": {}})", "must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty log, so a message left by an earlier one cannot satisfy
        // the check.
        log.Clear();
        EXPECT_FALSE(LoadAtlas(c.json).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    }
    log.Clear();
    EXPECT_FALSE(SpriteAtlas::Load(renderer(), folder / "nowhere.json", log).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere.json"));
}

// ---- Text ------------------------------------------------------------------------

class FontCacheTest : public RendererTest {
protected:
    // The cache is built with the fixture's log, which belongs to the base class and therefore
    // exists before it and outlasts it. The path to the resources is set when the tests are
    // compiled.
    FontCache fonts{std::filesystem::path(TESSALY_TEST_RESOURCES) / "Fonts", log};
};

TEST_F(FontCacheTest, LongerTextRendersWider) {
    const auto shortText = fonts.RenderText(renderer(), "Move", FontStyle::Regular, 24);
    const auto longText = fonts.RenderText(renderer(), "Moves: 128", FontStyle::Regular, 24);
    ASSERT_NE(shortText, nullptr);
    ASSERT_NE(longText, nullptr);
    EXPECT_GT(shortText->Width(), 0);
    EXPECT_GT(shortText->Height(), 0);
    EXPECT_GT(longText->Width(), shortText->Width());
    // Falling back to the system fonts logs the folder's path as a warning, so no mention of
    // "Fonts" means that the bundled ones were used.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Fonts"));
}

TEST_F(FontCacheTest, EmptyTextHasNoTextureAndNoSize) {
    // No text gives a null texture without being an error, so callers have to expect null here.
    EXPECT_EQ(fonts.RenderText(renderer(), "", FontStyle::Bold, 24), nullptr);
    EXPECT_EQ(fonts.MeasureText("", FontStyle::Bold, 24), Vector2(0, 0));
}

TEST_F(FontCacheTest, MeasureMatchesWhatIsRendered) {
    struct Case {
        const char* text;
        FontStyle style;
        int size;
    };
    for (const Case& c : {Case{"Level 12", FontStyle::Regular, 18}, Case{"Daily Puzzle", FontStyle::Bold, 40},
                          Case{"Zuvuva Zevuviv", FontStyle::Regular, 64}, Case{"Two\nlines", FontStyle::Bold, 30},
                          Case{"Ünïcödé 🧩", FontStyle::Regular, 20}}) {
        SCOPED_TRACE(c.text);
        const auto texture = fonts.RenderText(renderer(), c.text, c.style, c.size);
        ASSERT_NE(texture, nullptr);
        // The sizes have to be equal, not just close, also with a line break or with characters
        // outside plain ASCII. Text laid out by its measured size can then be drawn without being
        // stretched.
        EXPECT_EQ(fonts.MeasureText(c.text, c.style, c.size), texture->Size());
    }
}

TEST_F(FontCacheTest, SizeGrowsWithThePixelSizeAndBoldIsWider) {
    Vector2 previous;
    for (int size : {10, 16, 24, 48, 96}) {
        const Vector2 measured = fonts.MeasureText("Tessaly", FontStyle::Regular, size);
        // Each size has to be larger than the one before it both ways, so two sizes served by the
        // same font size would fail.
        EXPECT_GT(measured.x, previous.x) << size;
        EXPECT_GT(measured.y, previous.y) << size;
        previous = measured;
    }
    EXPECT_GT(fonts.MeasureText("Tessaly", FontStyle::Bold, 24).x,
              fonts.MeasureText("Tessaly", FontStyle::Regular, 24).x);
}

TEST_F(FontCacheTest, WrapWidthBreaksLongTextIntoLines) {
    const std::string text = "Watch a video to unlock this level and keep playing";
    const auto oneLine = fonts.RenderText(renderer(), text, FontStyle::Regular, 20);
    const auto wrapped = fonts.RenderText(renderer(), text, FontStyle::Regular, 20, 160);
    ASSERT_NE(oneLine, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->Width(), 160);
    // The sentence does not fit into two lines of 160 pixels. Three times the height of a single
    // line shows that it was really broken up and not just cut off at the width.
    EXPECT_GE(wrapped->Height(), 3 * oneLine->Height());
}

TEST_F(FontCacheTest, TextIsWhiteSoTheTintGivesItsColour) {
    const auto texture = fonts.RenderText(renderer(), "HM", FontStyle::Bold, 40);
    ASSERT_NE(texture, nullptr);
    renderer().Clear(kBlack);
    // The text is drawn at its own size, so no scaling dilutes the strongest pixels that are
    // looked for below.
    renderer().DrawSprite(Sprite::Whole(texture), {0, 0, texture->Size().x, texture->Size().y}, kRed);
    const Frame frame(renderer());
    // Red above 240 shows that the glyphs are close to full white before tinting, as a grey glyph
    // would come out darker. The red tint removes green and blue entirely, so none may be left
    // anywhere.
    EXPECT_TRUE(frame.Any([](const Pixel& p) { return p.r > 240; }));
    EXPECT_FALSE(frame.Any([](const Pixel& p) { return p.g > 0 || p.b > 0; }));
}

TEST(FontCacheFallbackTest, MissingFontFolderFallsBackToTheSystemFonts) {
    Log log;
    log.SetEcho(false);
    HeadlessDisplay display(8, 8, log);
    FontCache fonts("/nonexistent/fonts", log);
    EXPECT_NE(fonts.RenderText(display.GetRenderer(), "OK", FontStyle::Regular, 16), nullptr);
    EXPECT_NE(fonts.RenderText(display.GetRenderer(), "OK", FontStyle::Bold, 16), nullptr);
    // Each of the two styles looks for its own font and warns once when it has to fall back. This
    // is a warning and no error, because text can still be drawn.
    EXPECT_EQ(log.Count(LogLevel::Warning, "/nonexistent/fonts"), 2);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace engine
