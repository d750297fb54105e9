#include "engine/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Logs the failure and stops construction: a display without a target is of no use.
[[noreturn]] void Fail(Log& log, const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    log.Error(message);
    throw std::runtime_error(message);
}

}  // namespace

ImageCodecs::ImageCodecs(Log& log) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log.Error(std::string("Pictures: the PNG codec cannot start: ") + IMG_GetError());
    }
}

ImageCodecs::~ImageCodecs() { IMG_Quit(); }

WindowDisplay::VideoSubsystem::VideoSubsystem(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(log, "Display: SDL video cannot start");
}

WindowDisplay::VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

namespace {

SDL_Window* OpenWindow(const std::string& title, int width, int height, Log& log) {
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                         std::max(1, height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) Fail(log, "Display: cannot open a window");
    return window;
}

// Whether the window's picture keeps what was drawn after it is shown: on the
// page, a WebGL canvas made to preserve its drawing buffer; elsewhere the back
// buffer is not to be trusted.
bool KeepsDrawnPixels() {
#ifdef __EMSCRIPTEN__
    // clang-format off
    return EM_ASM_INT({
        const context = typeof GLctx === 'undefined' ? null : GLctx;
        return context && context.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
    }) != 0;
    // clang-format on
#else
    return false;
#endif
}

SDL_Renderer* AcceleratedRendererFor(SDL_Window* window, Log& log) {
    // In step with the screen where the renderer can be; without it where it cannot.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
        log.Warning(std::string("Display: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return renderer;
}

// SDL's renderer name and, for an OpenGL one (its context is current), the driver's.
AcceleratedRenderer DescribeRenderer(SDL_Renderer* renderer) {
    AcceleratedRenderer described;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return described;
    described.name = info.name;
    if (described.name.starts_with("opengl")) {
        // OpenGL's name for the GL_RENDERER string, asked without OpenGL's headers.
        constexpr unsigned int kGlRenderer = 0x1F01;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text != nullptr) described.glRenderer = reinterpret_cast<const char*>(text);
    }
    return described;
}

}  // namespace

WindowDisplay::WindowDisplay(const std::string& title, int width, int height, Log& log, RendererChoice renderer)
    : video_(log), codecs_(log) {
    // Asked before the window opens, so no empty window waits for the answer.
    const RendererChoice chosen = ResolveRendererChoice(renderer, log);
    window_ = OpenWindow(title, width, height, log);
    if (chosen == RendererChoice::Accelerated) sdlRenderer_ = AcceleratedRendererFor(window_, log);
    if (sdlRenderer_ != nullptr && renderer == RendererChoice::Auto) {
        // The system's word was wrong: the driver itself says it draws on the CPU.
        const AcceleratedRenderer described = DescribeRenderer(sdlRenderer_);
        if (DrawsOnTheCpu(described)) {
            log.Info("Display: the accelerated renderer is " + described.name + " drawn by the CPU (" +
                     described.glRenderer + "); drawing in software");
            SDL_DestroyRenderer(sdlRenderer_);
            sdlRenderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = OpenWindow(title, width, height, log);
        }
    }
    if (sdlRenderer_ == nullptr) {
        // SDL would show a software window through an accelerated renderer of its own;
        // the plain window picture needs no graphics driver at all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        Fail(log, "Display: cannot create a renderer");
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, log, nullptr, KeepsDrawnPixels());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name != nullptr) {
        log.Info(std::string("Display: drawing with SDL's ") + info.name + " renderer" +
                 ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", in step with the screen" : ""));
    }
}

WindowDisplay::~WindowDisplay() {
    // The Renderer goes first, so surviving textures know SDL is about to free them.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

float WindowDisplay::PixelsPerDp() const {
#ifdef __EMSCRIPTEN__
    return static_cast<float>(std::max(0.25, emscripten_get_device_pixel_ratio()));
#else
    int points = 0;
    int unused = 0;
    SDL_GetWindowSize(window_, &points, &unused);
    const float pixels = PixelSize().x;
    return points > 0 && pixels > 0.0f ? pixels / static_cast<float>(points) : 1.0f;
#endif
}

SafeAreaInsets WindowDisplay::SafeArea() const {
#ifdef __EMSCRIPTEN__
    // The page keeps the insets in CSS pixels, read again whenever the viewport changes.
    const float scale = PixelsPerDp();
    auto inset = [scale](int side) {
        const double css = EM_ASM_DOUBLE(
            {
                const insets = window.tessalyPage && window.tessalyPage.safeArea;
                return insets ? (insets[$0] || 0) : 0;
            },
            side);
        return static_cast<float>(std::max(0.0, css)) * scale;
    };
    return {inset(0), inset(1), inset(2), inset(3)};
#else
    return {};
#endif
}

void WindowDisplay::Present() {
    renderer_->PrepareToPresent();
    SDL_RenderPresent(sdlRenderer_);
}

HeadlessDisplay::HeadlessDisplay(int width, int height, Log& log) : codecs_(log) {
    if (width < 1 || height < 1) {
        log.Warning("Display: headless size " + std::to_string(width) + " x " + std::to_string(height) +
                    " raised to at least 1 x 1");
        width = std::max(1, width);
        height = std::max(1, height);
    }
    // ARGB8888 is the software renderer's fast path; ReadPixels converts to RGBA.
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target_ == nullptr) Fail(log, "Display: cannot allocate the headless picture");
    sdlRenderer_ = SDL_CreateSoftwareRenderer(target_);
    if (sdlRenderer_ == nullptr) {
        SDL_FreeSurface(target_);
        Fail(log, "Display: cannot create the software renderer");
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, log, target_);
}

float HeadlessDisplay::PixelsPerDp() const {
    if (pixelsPerDp_ > 0.0f) return pixelsPerDp_;
    const Vector2 size = PixelSize();
    return std::max(1.0f, std::min(size.x, size.y) / kDefaultShortSideDp);
}

HeadlessDisplay::~HeadlessDisplay() {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(target_);
}

}  // namespace engine
