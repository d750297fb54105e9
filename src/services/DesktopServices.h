#pragma once
// The desktop game's platforms, owned together: remote configuration over
// HTTP, the three loggers writing to the outbox, and the uploader that sends
// the outbox to the collector. Registers itself for its lifetime; destroy it
// before the engine (quit events are stored on the way out).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/FrameOutboxUploader.h"
#include "services/HouseAdNetwork.h"
#include "services/HttpRemoteConfig.h"
#include "services/Outbox.h"
#include "services/OutboxLoggers.h"
#include "services/OutboxUploader.h"
#include "services/ServicePlatforms.h"

namespace engine {
class Engine;
}

namespace tessaly {

struct DesktopServiceOptions {
    std::string remoteConfigUrl;
    std::string collectorUrl;
    // The folder of events.sqlite; empty keeps events in memory for the run.
    std::filesystem::path dataFolder;
    HouseAdSettings ads;
    // Whether these become the run's platforms (the local stand-ins do not register).
    bool registerAsCurrent = true;
    // A page: no thread may wait for the collector, so the uploader steps with the frames.
    bool uploadFromFrames = false;
    // Hears that the outbox file changed (the page then copies its files to lasting storage).
    std::function<void()> filesChanged;
};

class DesktopServices {
public:
    DesktopServices(engine::Engine& engine, const DesktopServiceOptions& options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    const ServicePlatforms& Platforms() const { return platforms_; }
    EventOutbox& Outbox() { return *outbox_; }
    OutboxUploader* Uploader() { return uploader_.get(); }

    // Called every frame: lets the uploader send while there is a network and consent.
    void Tick();

private:
    engine::Engine& engine_;
    std::unique_ptr<EventOutbox> outbox_;
    SqliteOutbox* durableOutbox_ = nullptr;
    std::unique_ptr<OutboxEventWriter> writer_;
    std::unique_ptr<HttpRemoteConfig> remoteConfig_;
    std::unique_ptr<OutboxAnalytics> analytics_;
    std::unique_ptr<OutboxSocialLogger> social_;
    std::unique_ptr<OutboxAttribution> attribution_;
    std::unique_ptr<HouseAdNetwork> ads_;
    std::unique_ptr<OutboxUploader> uploader_;
    std::unique_ptr<FrameOutboxUploader> frameUploader_;
    ServicePlatforms platforms_;
    double nextNetworkCheck_ = 0.0;
    bool networkUp_ = false;
    bool registered_ = false;
};

}  // namespace tessaly
