/*
 * Picks between software and accelerated drawing by running the same executable a second time as a
 * probe. The parent points the child's standard output at a pipe, reads until the child closes it,
 * parses the one line it printed and searches the driver name for known CPU drivers. The child's
 * half makes a real renderer just to learn what is behind it. The two halves share nothing but the
 * line's format, so the printing and the parsing must change together. Where a probe can be run,
 * each way it can fail ends as an empty optional, which turns Auto into software.
 */
#include "engine/RendererProbe.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#define TESSALY_CAN_PROBE 1
#endif

namespace engine {

namespace {

// Long enough for a slow driver to start, short enough that a hung one does not hold the game.
constexpr auto kProbeTimeout = std::chrono::seconds(5);
// OpenGL's name for the GL_RENDERER string, asked without OpenGL's headers.
constexpr unsigned int kGlRenderer = 0x1F01;

#ifdef TESSALY_CAN_PROBE
// Runs this program as the probe and returns what it printed (at most a few hundred bytes).
std::optional<std::string> RunProbe(Log& log) {
    int pipeEnds[2];
    // O_CLOEXEC keeps the two pipe ends themselves out of the started program. The copy that dup2
    // makes on standard output does not carry the flag, so it is the child's only hold on the
    // pipe.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string argument(kRendererProbeArgument);
    std::array<char*, 3> arguments = {const_cast<char*>("/proc/self/exe"), argument.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // The parent's own write end has to go before reading: a pipe reports end of file only once
    // every copy of that end is closed, so the loop below would otherwise run into its deadline.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        log.Warning("Display: cannot start the renderer probe");
        return std::nullopt;
    }

    std::string output;
    bool finished = false;
    // One deadline covers the whole exchange, not each read: if the first bytes come after 3
    // seconds, the next poll waits at most 2 more.
    const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
    while (!finished && output.size() < 4096) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[512];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        // Zero means the child has closed its output, normally by exiting. Only this branch counts
        // as an answer; a timeout or 4096 bytes without an end leaves `finished` false, and the
        // child is killed.
        if (got <= 0) {
            finished = true;
        } else {
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(pipeEnds[0]);
    if (!finished) {
        log.Warning("Display: the renderer probe gave no answer in time");
        kill(child, SIGKILL);
    }
    // Reaps the child so it does not stay as a zombie; the kill comes first so that a hung one
    // cannot block here. The exit code is not needed, since a failed probe does not print its line
    // and the parser then finds no tab.
    waitpid(child, nullptr, 0);
    if (!finished) return std::nullopt;
    return output;
}
#endif

}  // namespace

int ReportAcceleratedRenderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    int exitCode = 1;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
        std::string glRenderer;
        // An OpenGL renderer leaves its context current, so the driver can be asked its name.
        if (std::string_view(info.name).starts_with("opengl")) {
            using GetString = const unsigned char* (*)(unsigned int);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
            if (text != nullptr) glRenderer = reinterpret_cast<const char*>(text);
        }
        std::printf("%s\t%s\n", info.name, glRenderer.c_str());
        // Output into a pipe is buffered, so the line is pushed out before the teardown below,
        // where a driver that crashes could still lose it.
        std::fflush(stdout);
        exitCode = 0;
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

std::optional<AcceleratedRenderer> ParseRendererReport(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    const auto tab = line.find('\t');
    // The name must not be empty, but the driver may be: "opengl\tllvmpipe" and "direct3d\t" are
    // accepted, "\tllvmpipe" and "a\tb\tc" are not.
    if (tab == std::string_view::npos || tab == 0 || line.find_first_of("\t\n", tab + 1) != std::string_view::npos)
        return std::nullopt;
    return AcceleratedRenderer{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
}

bool DrawsOnTheCpu(const AcceleratedRenderer& renderer) {
    // Mesa's CPU drivers, Google's SwiftShader, Windows' and Apple's fallbacks.
    constexpr std::string_view kCpuDrivers[] = {"llvmpipe",
                                                "softpipe",
                                                "swrast",
                                                "Software Rasterizer",
                                                "SwiftShader",
                                                "GDI Generic",
                                                "Apple Software Renderer"};
    for (std::string_view driver : kCpuDrivers) {
        // A case-sensitive search anywhere in the string, as drivers put more words around their
        // name. An empty driver string matches nothing and so counts as not drawn by the CPU.
        if (renderer.glRenderer.find(driver) != std::string::npos) return true;
    }
    return false;
}

RendererChoice ResolveRendererChoice(RendererChoice choice, Log& log) {
    if (choice != RendererChoice::Auto) return choice;
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver != nullptr && *driver != '\0')
        return RendererChoice::Accelerated;
#ifdef TESSALY_CAN_PROBE
    const std::optional<std::string> output = RunProbe(log);
    const std::optional<AcceleratedRenderer> found = output ? ParseRendererReport(*output) : std::nullopt;
    if (!found) {
        log.Info("Display: no accelerated renderer answered; drawing in software");
        return RendererChoice::Software;
    }
    if (DrawsOnTheCpu(*found)) {
        log.Info("Display: the accelerated renderer is " + found->name + " drawn by the CPU (" + found->glRenderer +
                 "); drawing in software");
        return RendererChoice::Software;
    }
    return RendererChoice::Accelerated;
#else
    (void)log;
    return RendererChoice::Accelerated;
#endif
}

}  // namespace engine
