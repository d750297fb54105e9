/*
 * Builds the desktop game's services around one event outbox and hands them out through a table of
 * pointers. The loggers share one writer that fills the outbox, and at most one uploader empties
 * it. Tick, run each frame, tells that uploader whether it may send. The destructor stops
 * uploading before it flushes the outbox.
 */
#include "services/DesktopServices.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "services/UsageConsent.h"

namespace tessaly {

namespace {
constexpr const char* kOutboxFile = "events.sqlite";
constexpr double kNetworkCheckSeconds = 1.0;
}  // namespace

DesktopServices::DesktopServices(engine::Engine& engine, const DesktopServiceOptions& options) : engine_(engine) {
    if (!options.dataFolder.empty()) {
        // The warning callback captures these two references rather than this object, and posts
        // each line so that it is logged from the main thread's queue.
        engine::MainThreadQueue& mainThread = engine.MainThread();
        engine::Log& log = engine.GetLog();
        try {
            auto durable = std::make_unique<SqliteOutbox>(
                options.dataFolder / kOutboxFile,
                [&mainThread, &log](const std::string& line) { mainThread.Post([&log, line] { log.Warning(line); }); });
            // Taken before the move, as the uploaders and the stored listener need the SQLite type
            // that outbox_ hides. It stays null when events are kept only in memory, and then no
            // uploader is made.
            durableOutbox_ = durable.get();
            outbox_ = std::move(durable);
        } catch (const std::runtime_error& error) {
            log.Error(std::string(error.what()) + "; events are kept in memory for this run");
        }
    }
    // Reached with no data folder or after the database failed to open, so outbox_ is never null
    // from here on.
    if (!outbox_) outbox_ = std::make_unique<MemoryOutbox>();
    writer_ = std::make_unique<OutboxEventWriter>(*outbox_, engine.Clock());
    remoteConfig_ = std::make_unique<HttpRemoteConfig>(engine, options.remoteConfigUrl);
    analytics_ = std::make_unique<OutboxAnalytics>(*writer_);
    social_ = std::make_unique<OutboxSocialLogger>(*writer_);
    attribution_ = std::make_unique<OutboxAttribution>(*writer_);
    ads_ = std::make_unique<HouseAdNetwork>(engine, options.ads);
    if (durableOutbox_ && options.filesChanged) durableOutbox_->SetStoredListener(options.filesChanged);
    if (durableOutbox_ && !options.collectorUrl.empty()) {
        if (options.uploadFromFrames) {
            frameUploader_ = std::make_unique<FrameOutboxUploader>(*durableOutbox_, options.collectorUrl,
                                                                   engine.MainThread(), options.filesChanged);
        } else {
            uploader_ = std::make_unique<OutboxUploader>(*durableOutbox_, options.collectorUrl);
        }
    }
    // The table holds bare pointers to members and a callback on this object, so it is valid only
    // as long as this object lives.
    platforms_ = {remoteConfig_.get(), analytics_.get(), social_.get(),     attribution_.get(),
                  ads_.get(),          outbox_.get(),    [this] { Tick(); }};
    if (options.registerAsCurrent) {
        ServicePlatforms::Register(&platforms_);
        registered_ = true;
    }
}

DesktopServices::~DesktopServices() {
    // Clears the registration only if it is still this one, leaving a later one in place.
    if (registered_ && &ServicePlatforms::Current() == &platforms_) ServicePlatforms::Register(nullptr);
    uploader_.reset();
    frameUploader_.reset();
    outbox_->Flush();
}

void DesktopServices::Tick() {
    if (!uploader_ && !frameUploader_) return;
    // Asking the system about its network interfaces once a second is plenty.
    const double now = engine_.Time().realtime;
    // The first check is due at time 0, so the first tick asks at once. Between checks the last
    // answer is reused, and a lost network may go unnoticed for about a second.
    if (now >= nextNetworkCheck_) {
        nextNetworkCheck_ = now + kNetworkCheckSeconds;
        networkUp_ = engine_.GetPlatform().IsNetworkReachable();
    }
    // Consent is read on every tick, so withdrawing it takes effect without waiting for the next
    // network check.
    const bool allowed = networkUp_ && UsageConsent::Granted();
    if (uploader_) uploader_->SetSendingAllowed(allowed);
    if (frameUploader_) {
        frameUploader_->SetSendingAllowed(allowed);
        // This uploader advances only through these calls, so it is ticked even while sending is
        // not allowed.
        frameUploader_->Tick(now);
    }
}

}  // namespace tessaly
