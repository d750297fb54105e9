#pragma once
// Starting the real game binary from a test: a process with its own
// environment and output files, a time limit, an Xvfb server of its own, and
// small readers for what the game leaves behind (PNG sizes, dumped texts).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TemporaryFolder.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::TemporaryFolder;

inline constexpr auto kRunTimeout = std::chrono::seconds(120);

// What one finished process left behind.
struct Outcome {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The current environment with some variables set (a value) or removed (nullopt).
inline std::vector<std::string> EnvironmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!changes.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : changes) {
        if (value) variables.push_back(name + "=" + *value);
    }
    return variables;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a program with its output going to files (or nowhere); the process id, or -1.
inline pid_t Spawn(const std::string& program, std::vector<std::string> arguments,
                   const std::map<std::string, std::optional<std::string>>& environment, const fs::path& out,
                   const fs::path& err) {
    arguments.insert(arguments.begin(), program);
    std::vector<std::string> variables = EnvironmentWith(environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Runs the game to its end (killing it after kRunTimeout) and collects what it printed.
inline Outcome RunGame(const std::vector<std::string>& arguments, const fs::path& folder,
                       const std::map<std::string, std::optional<std::string>>& environment = {}) {
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    const pid_t pid = Spawn(TESSALY_BINARY, arguments, environment, out, err);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << TESSALY_BINARY;
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game did not finish within " << kRunTimeout.count() << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = TemporaryFolder::Read(out);
    outcome.err = TemporaryFolder::Read(err);
    return outcome;
}

// Like RunGame, but starts again (three tries in all) when the script's `ready`
// gave up: a small headless picture runs its frames so fast that the loading
// screen, which loads in real time, may miss `ready`'s game-time limit on a busy machine.
inline Outcome RunGameWhenReady(const std::vector<std::string>& arguments, const fs::path& folder,
                                const std::map<std::string, std::optional<std::string>>& environment = {}) {
    Outcome outcome;
    for (int attempt = 0; attempt < 3; ++attempt) {
        outcome = RunGame(arguments, folder, environment);
        if (outcome.err.find("was not ready") == std::string::npos) break;
    }
    return outcome;
}

// The width and height in a PNG's header, or 0 x 0 when the file is no PNG.
inline std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& file) {
    const std::string bytes = TemporaryFolder::Read(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

// The text of the label whose path ends with `name`, or "" when there is none.
inline std::string DumpedText(const json& dump, const std::string& name) {
    for (const auto& [path, text] : dump.at("texts").items()) {
        if (path.ends_with("/" + name)) return text.get<std::string>();
    }
    return {};
}

// The first object of a dump whose path ends with `suffix` ("/PuzzleGrid"), or null.
inline json DumpedObject(const json& dump, const std::string& suffix) {
    for (const json& object : dump.at("objects")) {
        if (object.at("path").get<std::string>().ends_with(suffix)) return object;
    }
    return nullptr;
}

// The first executable of that name on the PATH.
inline std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const auto colon = std::min(folders.find(':'), folders.size());
        const fs::path candidate = fs::path(folders.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return std::nullopt;
}

// An X server of our own on a free display number, stopped when this goes.
class XvfbServer {
public:
    // The server picks a free display itself (-displayfd) and tells us which,
    // so tests running side by side never share or steal one.
    explicit XvfbServer(const fs::path& program, const fs::path& logFolder) {
        const fs::path announced = logFolder / "xvfb-out.txt";
        const pid_t pid = Spawn(program, {"-displayfd", "1", "-screen", "0", "1080x1920x24", "-nolisten", "tcp"}, {},
                                announced, logFolder / "xvfb-err.txt");
        if (pid < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = TemporaryFolder::Read(announced);
            if (!text.empty() && text.back() == '\n') {
                display_ = std::stoi(text);
                pid_ = pid;
                return;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ~XvfbServer() {
        if (pid_ < 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool IsRunning() const { return pid_ >= 0; }
    std::string Display() const { return ":" + std::to_string(display_); }

private:
    pid_t pid_ = -1;
    int display_ = 0;
};

// What a game run in a window on the server needs: its display, SDL's X11
// driver, silent sound. The desktop's own libraries (D-Bus, the X driver) keep
// memory until exit, which a leak-checking build would blame on the game; leaks
// are checked by the headless runs.
inline std::map<std::string, std::optional<std::string>> WindowEnvironment(const XvfbServer& server) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {{"DISPLAY", server.Display()},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
}

// Where a test keeps the pictures it makes, to be looked at after the run.
inline fs::path OutputFolder() {
    const fs::path folder = TESSALY_TEST_OUTPUT;
    fs::create_directories(folder);
    return folder;
}

}  // namespace test_support
