#pragma once
// Which renderer a window gets. SDL's "accelerated" renderer is not always a
// graphics card: on a desktop without one (a virtual X server, a remote
// session) it is OpenGL drawn by the CPU (Mesa's llvmpipe), which costs tens of
// megabytes of driver and a busy thread per present, where SDL's own software
// renderer, redrawing only what changed, is smaller and cheaper. The driver is
// asked in a child process, so the game itself never loads one it then leaves.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

enum class RendererChoice {
    Auto,         // the graphics card where there is one, else software
    Software,     // SDL's software renderer
    Accelerated,  // SDL's accelerated renderer, whatever draws it
};

// What the probe found: SDL's renderer name ("opengl", "opengles2", ...) and,
// for OpenGL ones, the driver's GL_RENDERER string.
struct AcceleratedRenderer {
    std::string name;
    std::string glRenderer;

    bool operator==(const AcceleratedRenderer&) const = default;
};

// The argument that starts this program as the probe; main() hands it to
// ReportAcceleratedRenderer before anything else.
inline constexpr std::string_view kRendererProbeArgument = "--renderer-probe";

// The probe's side: opens a hidden window with SDL's accelerated renderer and
// prints "name<TAB>GL_RENDERER" on standard output. Returns the exit code.
int ReportAcceleratedRenderer();

// Reads the probe's line; nullopt when it is not one.
std::optional<AcceleratedRenderer> ParseRendererReport(std::string_view line);

// Whether that renderer is drawn by the CPU (llvmpipe, softpipe, swrast and their kind).
bool DrawsOnTheCpu(const AcceleratedRenderer& renderer);

// Auto made definite (the program must answer kRendererProbeArgument). An SDL_RENDER_DRIVER set by the user is left to
// SDL (accelerated); otherwise this program is started as the probe: software when its accelerated renderer draws on
// the CPU or cannot be made (the probe fails or gives no answer within a few seconds); accelerated where no probe can
// run.
RendererChoice ResolveRendererChoice(RendererChoice choice, Log& log);

}  // namespace engine
