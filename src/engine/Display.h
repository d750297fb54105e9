#pragma once
// Where frames go: a desktop window, or an off-screen picture for tests and
// automation. Both hand out the same Renderer.

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/RendererProbe.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Log;

// How far each edge of the screen is covered (a notch, rounded corners, the
// system's gesture bars), in screen pixels: nothing that must be seen or
// touched belongs there.
struct SafeAreaInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

// The drawing target the frame loop renders into and presents.
class Display {
public:
    virtual ~Display() = default;
    virtual Renderer& GetRenderer() = 0;
    // Drawable size in pixels (larger than the window's size on high-DPI screens).
    virtual Vector2 PixelSize() const = 0;
    // Screen pixels per density-independent unit (a dp; a CSS pixel on the page).
    virtual float PixelsPerDp() const { return 1.0f; }
    virtual SafeAreaInsets SafeArea() const { return {}; }
    // Shows the finished frame.
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
};

// Keeps SDL_image's PNG codec ready while a display lives. SDL_image reopens
// codecs on demand, so one display shutting it down does not break another.
class ImageCodecs {
public:
    explicit ImageCodecs(Log& log);
    ~ImageCodecs();
    ImageCodecs(const ImageCodecs&) = delete;
    ImageCodecs& operator=(const ImageCodecs&) = delete;
};

// A resizable, high-DPI aware desktop window with the renderer chosen, or
// SDL's software renderer when no accelerated one can be made. Auto (see
// ResolveRendererChoice) also turns to software when the accelerated renderer
// made turns out to be drawn by the CPU.
class WindowDisplay : public Display {
public:
    // Throws std::runtime_error (after logging why) when no window can be opened.
    WindowDisplay(const std::string& title, int width, int height, Log& log,
                  RendererChoice renderer = RendererChoice::Accelerated);
    ~WindowDisplay() override;

    Renderer& GetRenderer() override { return *renderer_; }
    Vector2 PixelSize() const override { return renderer_->OutputSize(); }
    // Drawable pixels per window point; on the page, the browser's device pixel ratio.
    float PixelsPerDp() const override;
    // The page's env(safe-area-inset-*); a desktop window has none.
    SafeAreaInsets SafeArea() const override;
    void Present() override;
    bool IsHeadless() const override { return false; }

    SDL_Window* Window() const { return window_; }

private:
    // Holds SDL's video subsystem open for the window's lifetime.
    class VideoSubsystem {
    public:
        explicit VideoSubsystem(Log& log);
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };

    VideoSubsystem video_;
    ImageCodecs codecs_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Draws into an RGBA picture in memory with SDL's software renderer: no
// window, no video driver, no SDL_Init. Present() does nothing; read the
// frame with GetRenderer().ReadPixels().
class HeadlessDisplay : public Display {
public:
    // Sizes below 1 pixel are logged and raised to 1. Throws std::runtime_error
    // only when the picture cannot be allocated.
    HeadlessDisplay(int width, int height, Log& log);
    ~HeadlessDisplay() override;

    Renderer& GetRenderer() override { return *renderer_; }
    Vector2 PixelSize() const override { return renderer_->OutputSize(); }
    // Unless set, the picture stands for a phone 360 dp across its shorter side
    // (1080 x 1920 at 3 pixels a dp), never below one pixel a dp.
    float PixelsPerDp() const override;
    SafeAreaInsets SafeArea() const override { return safeArea_; }
    void Present() override {}
    bool IsHeadless() const override { return true; }

    // A phone's density and notch, for tests of how the screens fit them.
    void SetPixelsPerDp(float pixelsPerDp) { pixelsPerDp_ = pixelsPerDp; }
    void SetSafeArea(SafeAreaInsets insets) { safeArea_ = insets; }

    static constexpr float kDefaultShortSideDp = 360.0f;

private:
    ImageCodecs codecs_;
    float pixelsPerDp_ = 0.0f;  // 0: from the picture's size
    SafeAreaInsets safeArea_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
