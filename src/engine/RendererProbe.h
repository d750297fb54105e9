#pragma once
// Which renderer a window gets. SDL's "accelerated" renderer is not always a
// graphics card: on a desktop without one (a virtual X server, a remote
// session) it is OpenGL drawn by the CPU (Mesa's llvmpipe), which costs tens of
// megabytes of driver and a busy thread per present, where SDL's own software
// renderer, redrawing only what changed, is smaller and cheaper. The choice is
// made from what the system tells without loading any OpenGL (a graphics
// device, an X server that lets its clients draw on it), and checked once the
// accelerated renderer exists by asking its driver's name.

#include <string>

namespace engine {

class Log;

enum class RendererChoice {
    Auto,         // the graphics card where there is one, else software
    Software,     // SDL's software renderer
    Accelerated,  // SDL's accelerated renderer, whatever draws it
};

// SDL's renderer name ("opengl", "opengles2", ...) and, for OpenGL ones, the
// driver's GL_RENDERER string.
struct AcceleratedRenderer {
    std::string name;
    std::string glRenderer;

    bool operator==(const AcceleratedRenderer&) const = default;
};

// Whether that renderer is drawn by the CPU (llvmpipe, softpipe, swrast and their kind).
bool DrawsOnTheCpu(const AcceleratedRenderer& renderer);

// What the system says about drawing with a graphics card, gathered cheaply.
struct GraphicsFacts {
    std::string videoDriver;        // SDL's: "x11", "wayland", "windows", "cocoa", "dummy", ...
    bool userRenderDriver = false;  // SDL_RENDER_DRIVER is set: SDL is told what to use
    bool softwareForced = false;    // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a CPU driver
    bool graphicsDevice = false;    // a render node (/dev/dri/renderD*) or NVIDIA's driver
    bool serverDrawsDirect = true;  // X only: the server lets clients draw on the device (DRI2, DRI3, NV-GLX)
};

// The facts of this system; SDL's video must have started.
GraphicsFacts GatherGraphicsFacts();

// Auto made definite from the facts: software where OpenGL could only be drawn
// by the CPU (no device, a virtual X server, Mesa told so, no real display),
// accelerated elsewhere and wherever the user named SDL's driver.
RendererChoice ChooseRenderer(const GraphicsFacts& facts);
// Why the facts ask for software, in a few words; null where they do not.
const char* WhySoftware(const GraphicsFacts& facts);

// Auto made definite for this system (logged when it chooses software).
RendererChoice ResolveRendererChoice(RendererChoice choice, Log& log);

}  // namespace engine
