// Frame time of the game while its online services are busy: offline, and
// with a remote configuration server and a collector that both take 3 s to
// answer. Every tenth frame logs an event (far more than play does), so the
// outbox writer and the uploader always have work; the frame must not wait.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BenchGame.h"
#include "app/GameScene.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Platform.h"
#include "levels/PlayerData.h"
#include "services/DesktopServices.h"
#include "services/RemoteServicesController.h"

namespace {

constexpr auto kSlowAnswer = std::chrono::seconds(3);

// Answers every request, but only after kSlowAnswer.
class SlowServer {
public:
    SlowServer() {
        auto slow = [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(kSlowAnswer);
            response.set_content("{}", "application/json");
        };
        server_.Get("/config", slow);
        server_.Post("/events", slow);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

void FrameWithServices(benchmark::State& state, bool online, bool drawn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-bench-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::unique_ptr<SlowServer> server;
    if (online) server = std::make_unique<SlowServer>();
    {
        engine::EngineParts parts = drawn ? bench::QuietParts(540, 960) : bench::QuietParts();
        engine::Engine game(std::move(parts));
        game.GetPlatform().SetNetworkReachable(online);
        tessaly::DesktopServiceOptions options;
        options.dataFolder = folder;
        if (server) {
            options.remoteConfigUrl = server->Url("/config");
            options.collectorUrl = server->Url("/events");
        }
        auto services = std::make_unique<tessaly::DesktopServices>(game, options);
        game.RegisterScene(tessaly::kMainGameScene, tessaly::BuildMainGame);
        game.LoadScene(tessaly::kMainGameScene);
        game.RunFrame();
        int frame = 0;
        for (auto _ : state) {
            if (++frame % 10 == 0) tessaly::RemoteServicesController::LogEvent("bench_frame", "frame", frame);
            game.RunFrame();
        }
        state.counters["waiting"] = static_cast<double>(services->Outbox().Waiting());
        services.reset();
    }
    std::filesystem::remove_all(folder);
}

void BM_FrameOffline(benchmark::State& state) { FrameWithServices(state, false, false); }
void BM_FrameWithSlowServices(benchmark::State& state) { FrameWithServices(state, true, false); }
// The same with every frame drawn off-screen, as a player sees it.
void BM_DrawnFrameOffline(benchmark::State& state) { FrameWithServices(state, false, true); }
void BM_DrawnFrameWithSlowServices(benchmark::State& state) { FrameWithServices(state, true, true); }

// Long enough runs that several 3 s answers are under way while frames are measured.
BENCHMARK(BM_FrameOffline)->Unit(benchmark::kMicrosecond)->MinTime(4.0);
BENCHMARK(BM_FrameWithSlowServices)->Unit(benchmark::kMicrosecond)->MinTime(4.0);
BENCHMARK(BM_DrawnFrameOffline)->Unit(benchmark::kMicrosecond)->MinTime(4.0);
BENCHMARK(BM_DrawnFrameWithSlowServices)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

}  // namespace
