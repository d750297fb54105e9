// The game's program: reads the command line, builds the engine for a window
// or for a headless run, wires in the game and runs the frame loop.

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HostLoop.h"
#include "engine/AudioDevice.h"
#include "engine/Automation.h"
#include "engine/DataFolderLock.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotifyingPreferenceStore.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/SdlEventPump.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "services/DesktopServices.h"
#include "services/ServicesSettings.h"

namespace {

using tessaly::Options;

constexpr const char* kProgramName = "tessaly";
constexpr const char* kWindowTitle = "Tessaly";
constexpr int kStartFailureExitCode = 1;
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// Set by SIGTERM: the frame loop quits as if the window were closed, so the quit handlers run.
volatile std::sig_atomic_t terminationRequested = 0;

void OnTerminate(int) { terminationRequested = 1; }

// The service addresses: resources/services.json, overridden by the command line. A game whose
// data folder another game holds keeps its events in memory.
tessaly::DesktopServiceOptions ServiceOptions(const Options& options, bool folderTaken) {
    const tessaly::ServicesSettings& settings = tessaly::ServicesSettings::Current();
    tessaly::DesktopServiceOptions services;
    services.remoteConfigUrl = options.remoteConfigUrl.empty() ? settings.remoteConfigUrl : options.remoteConfigUrl;
    services.collectorUrl = options.collectorUrl.empty() ? settings.collectorUrl : options.collectorUrl;
    if (!folderTaken) services.dataFolder = options.dataDir;
    services.ads = {options.adsEnabled, options.adSeconds};
    if (tessaly::kInBrowser) {
        // A page's files live in memory: every change to the outbox is copied to the browser's storage.
        services.uploadFromFrames = true;
        services.filesChanged = tessaly::SaveDataFolder;
    }
    return services;
}

// The whole script, read and checked before anything starts; nullopt once the reason is printed.
std::optional<std::vector<engine::ScriptCommand>> ReadScript(const std::filesystem::path& file) {
    engine::ParsedScript parsed = engine::LoadScript(file);
    if (!parsed.Ok()) {
        std::cerr << kProgramName << ": " << parsed.error << "\n";
        return std::nullopt;
    }
    return std::move(parsed.commands);
}

// Fixed steps when asked for, and always headless (nothing to keep pace with); the wall clock in a window.
std::unique_ptr<engine::FrameClock> MakeClock(const Options& options) {
    if (options.fixedDelta) return std::make_unique<engine::FixedFrameClock>(*options.fixedDelta);
    if (options.headless) return std::make_unique<engine::FixedFrameClock>(kHeadlessFrameSeconds);
    return std::make_unique<engine::RealFrameClock>();
}

// A window with sound, or an off-screen canvas-sized picture in silence.
void ChooseDevices(const Options& options, engine::EngineParts& parts) {
    const tessaly::PixelSize size = options.DisplaySize();
    if (options.headless) {
        parts.makeDisplay = [size](engine::Log& log) {
            return std::make_unique<engine::HeadlessDisplay>(size.width, size.height, log);
        };
        parts.makeAudio = [](engine::Log& log) { return std::make_unique<engine::SilentAudioDevice>(log); };
    } else {
        parts.makeDisplay = [size, renderer = options.renderer](engine::Log& log) {
            return std::make_unique<engine::WindowDisplay>(kWindowTitle, size.width, size.height, log, renderer);
        };
        parts.makeAudio = [](engine::Log& log) { return std::make_unique<engine::MixerAudioDevice>(log); };
    }
}

int RunGame(const Options& options, const std::optional<std::vector<engine::ScriptCommand>>& script) {
    auto game = std::make_unique<tessaly::RunningGame>();
    // A second game on the same folder would write its progress over the first one's: it only reads it.
    game->folderLock = std::make_unique<engine::DataFolderLock>(options.dataDir);
    // A page learns of another tab through the browser's locks and says so with --read-only-data.
    const bool folderTaken = options.readOnlyData || game->folderLock->HeldByAnother();
    if (folderTaken) {
        std::cerr << kProgramName << ": another game is running on the data folder " << options.dataDir
                  << "; this one shows its progress but keeps nothing\n";
    }
    engine::EngineParts parts;
    ChooseDevices(options, parts);
    const std::filesystem::path preferences = options.PreferencesFile();
    const auto access = folderTaken ? engine::SqlitePreferenceStore::Access::ReadOnly
                                    : engine::SqlitePreferenceStore::Access::ReadWrite;
    parts.makePreferences = [preferences, access](engine::Log& log) -> std::unique_ptr<engine::PreferenceStore> {
        auto store = std::make_unique<engine::SqlitePreferenceStore>(preferences, log, access);
        if (!tessaly::kInBrowser) return store;
        return std::make_unique<engine::NotifyingPreferenceStore>(std::move(store), tessaly::SaveDataFolder);
    };
    if (!folderTaken) parts.dataFolder = options.dataDir;
    parts.clock = MakeClock(options);
    // Noon UTC: the same calendar day in every time zone.
    if (options.date) {
        parts.wallClock =
            std::make_unique<engine::ShiftedWallClock>(std::chrono::sys_days{*options.date} + std::chrono::hours{12});
    }
    parts.seed = options.seed.value_or(std::random_device{}());

    std::unique_ptr<engine::Engine>& engine = game->engine;
    try {
        engine = std::make_unique<engine::Engine>(std::move(parts));
    } catch (const std::runtime_error&) {
        // The display has logged why.
        std::cerr << kProgramName << ": cannot start the display"
                  << (options.headless ? "" : "; --headless runs without one") << "\n";
        return kStartFailureExitCode;
    }
    if (options.offline) engine->GetPlatform().SetNetworkReachable(false);
    // Unattended runs must not open browsers or store pages.
    engine->GetPlatform().SetOpenUrlEnabled(!options.headless && !script);
    // Exported files (the solves as CSV) go beside the progress, where the player can find them.
    engine->GetPlatform().SetExportFolder(options.dataDir);

    // Destroyed before the engine: what the quit handlers logged is stored on the way out.
    game->services = std::make_unique<tessaly::DesktopServices>(*engine, ServiceOptions(options, folderTaken));
    std::signal(SIGTERM, OnTerminate);

    game->automation = std::make_unique<engine::Automation>(*engine, std::cout, std::cerr);
    engine::Automation& automation = *game->automation;
    if (const std::string why = tessaly::RegisterGame(*engine, options, automation); !why.empty()) {
        std::cerr << kProgramName << ": --level " << options.level->mode << ":" << options.level->id << ": " << why
                  << "\n";
        return tessaly::kUsageExitCode;
    }
    if (script) automation.Play(*script);

    std::optional<engine::SdlEventPump>& events = game->events;
    if (auto* window = dynamic_cast<engine::WindowDisplay*>(engine->GetDisplay())) {
        events = engine::SdlEventPump::ForWindow(*window);
        engine->SetIdleWait(engine::SdlEventPump::WaitForEvent);
        events->SetEscapeQuits(!tessaly::kInBrowser);
    }
    engine->SetEventPump([&events, &automation](engine::Engine& running) {
        if (events) events->Pump(running);
        if (terminationRequested) running.Quit();
        automation.BeforeFrame();
    });
    return tessaly::RunUntilQuit(std::move(game));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const tessaly::CommandLineResult commandLine = tessaly::ParseCommandLine(arguments);
    if (!commandLine.Ok()) {
        std::cerr << kProgramName << ": " << commandLine.error << "\n"
                  << "Try '" << kProgramName << " --help' for the options.\n";
        return tessaly::kUsageExitCode;
    }
    const Options& options = commandLine.options;
    if (options.help) {
        std::cout << tessaly::HelpText(kProgramName);
        return 0;
    }

    std::optional<std::vector<engine::ScriptCommand>> script;
    if (!options.script.empty()) {
        script = ReadScript(options.script);
        if (!script) return tessaly::kUsageExitCode;
    }
    return RunGame(options, script);
}
