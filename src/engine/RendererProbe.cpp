/*
 * Decides whether a window is drawn by SDL's software renderer or its accelerated one. For an Auto
 * choice, ResolveRendererChoice collects facts from the environment, the device files and, where
 * it matters, the X server, then passes them to WhySoftware. ChooseRenderer relies on that same
 * function, so the reason given and the choice made cannot disagree. DrawsOnTheCpu works
 * separately, on the driver string of a renderer that already exists.
 */
#include "engine/RendererProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#define TESSALY_LINUX_GRAPHICS 1
#endif

namespace engine {

namespace {

// Unset, empty, "0" and "false" count as not set. The comparison is exact, so "FALSE" or "no"
// counts as set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' && std::string_view(value) != "0" && std::string_view(value) != "false";
}

// Mesa told to draw on the CPU.
bool SoftwareForced() {
    if (IsSet("LIBGL_ALWAYS_SOFTWARE")) return true;
    // This variable names a driver rather than being a switch, so a value only counts when it is
    // one of the CPU drivers below.
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    if (gallium == nullptr) return false;
    const std::string_view driver(gallium);
    return driver == "llvmpipe" || driver == "softpipe" || driver == "swr";
}

#ifdef TESSALY_LINUX_GRAPHICS
// A render node this user may open, or NVIDIA's own driver loaded.
bool HasGraphicsDevice() {
    if (std::filesystem::exists("/proc/driver/nvidia/version")) return true;
    std::error_code error;
    // With the error code passed in, a missing /dev/dri yields an empty range instead of an
    // exception, and the answer falls through to false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (!entry.path().filename().string().starts_with("renderD")) continue;
        // Opening the node tests this user's permission, which its mere presence would not show.
        // The descriptor is closed again at once.
        const int node = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (node < 0) continue;
        close(node);
        return true;
    }
    return false;
}

// Whether the X server offers its clients direct drawing on a device. A virtual
// server (Xvfb, a VNC session) offers none, and Mesa then draws on the CPU. The
// library is the one SDL already loaded for its X windows.
bool XServerDrawsDirect() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    // Failing to ask counts as true, so only a server that was reached and offers none of the
    // extensions turns the choice to software.
    if (x11 == nullptr) return true;
    using OpenDisplay = void* (*)(const char*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using CloseDisplay = int (*)(void*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    bool direct = true;
    // A null name makes Xlib use the display named by DISPLAY. If a function is missing or the
    // connection fails, `direct` stays true.
    if (void* display = open && query && closeDisplay ? open(nullptr) : nullptr) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        direct = query(display, "DRI3", &opcode, &event, &error) || query(display, "DRI2", &opcode, &event, &error) ||
                 query(display, "NV-GLX", &opcode, &event, &error);
        // The connection has to close before dlclose, since closeDisplay points into that library.
        closeDisplay(display);
    }
    dlclose(x11);
    return direct;
}
#endif

}  // namespace

bool DrawsOnTheCpu(const AcceleratedRenderer& renderer) {
    // Mesa's CPU drivers, Google's SwiftShader, Windows' and Apple's fallbacks.
    constexpr std::string_view kCpuDrivers[] = {"llvmpipe",
                                                "softpipe",
                                                "swrast",
                                                "Software Rasterizer",
                                                "SwiftShader",
                                                "GDI Generic",
                                                "Apple Software Renderer"};
    // Matches part of the string, because drivers add details after their name, as in "llvmpipe
    // (LLVM ...)". An empty string matches nothing and gives false.
    for (std::string_view driver : kCpuDrivers) {
        if (renderer.glRenderer.find(driver) != std::string::npos) return true;
    }
    return false;
}

GraphicsFacts GatherGraphicsFacts() {
    GraphicsFacts facts;
    const char* video = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a std::string must not be built from
    // null.
    facts.videoDriver = video != nullptr ? video : "";
    facts.userRenderDriver = IsSet("SDL_RENDER_DRIVER");
    facts.softwareForced = SoftwareForced();
#ifdef TESSALY_LINUX_GRAPHICS
    facts.graphicsDevice = HasGraphicsDevice();
    // The server is asked only when its answer can change the outcome: WhySoftware returns earlier
    // for a user-named driver or a missing device. Otherwise the field keeps its default of true.
    if (facts.videoDriver == "x11" && facts.graphicsDevice && !facts.userRenderDriver) {
        facts.serverDrawsDirect = XServerDrawsDirect();
    }
#else
    // Elsewhere the system's own renderer stands behind SDL's accelerated one.
    facts.graphicsDevice = true;
#endif
    return facts;
}

// The order matters: a driver named by the user wins over everything, so SDL_RENDER_DRIVER
// together with the "dummy" video driver still gives null. The texts are literals, so callers free
// nothing.
const char* WhySoftware(const GraphicsFacts& facts) {
    if (facts.userRenderDriver) return nullptr;
    if (facts.videoDriver == "dummy" || facts.videoDriver == "offscreen") return "no display to draw on";
    if (facts.softwareForced) return "OpenGL is told to draw on the CPU";
    if (!facts.graphicsDevice) return "no graphics device";
    if (facts.videoDriver == "x11" && !facts.serverDrawsDirect) return "the X server lets no client draw on the device";
    return nullptr;
}

RendererChoice ChooseRenderer(const GraphicsFacts& facts) {
    return WhySoftware(facts) != nullptr ? RendererChoice::Software : RendererChoice::Accelerated;
}

RendererChoice ResolveRendererChoice(RendererChoice choice, Log& log) {
    // An explicit choice is returned without probing the system or logging.
    if (choice != RendererChoice::Auto) return choice;
    const char* why = WhySoftware(GatherGraphicsFacts());
    if (why == nullptr) return RendererChoice::Accelerated;
    log.Info(std::string("Display: ") + why + "; drawing in software");
    return RendererChoice::Software;
}

}  // namespace engine
