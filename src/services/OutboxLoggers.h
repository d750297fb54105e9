#pragma once
// The desktop game's analytics, social-platform and attribution loggers: each
// event is written to the outbox (with the local time, the run id and a
// sequence number) for the uploader to deliver, and recorded in the run's
// EventLog. Nothing is written while the player withholds consent.

#include <atomic>
#include <cstdint>
#include <string>

#include "services/Outbox.h"
#include "services/Platforms.h"

namespace engine {
class WallClock;
}

namespace tessaly {

// Turns events into outbox entries; shared by the three loggers.
class OutboxEventWriter {
public:
    OutboxEventWriter(EventOutbox& outbox, const engine::WallClock& clock);
    // Writes one event of a sink ("analytics", "social", "attribution"); false when consent is withheld.
    bool Write(const std::string& sink, const std::string& name, const std::vector<EventParameter>& params);
    const std::string& RunId() const { return runId_; }

private:
    EventOutbox& outbox_;
    const engine::WallClock& clock_;
    std::string runId_;
    std::int64_t sequence_ = 0;
};

// Local time as ISO 8601 with its offset: "2026-12-23T21:05:07.250+01:00".
std::string LocalTimeText(const engine::WallClock& clock);

class OutboxAnalytics : public AnalyticsService {
public:
    explicit OutboxAnalytics(OutboxEventWriter& writer) : writer_(writer) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<EventParameter>& params) override;

private:
    OutboxEventWriter& writer_;
    bool collecting_ = true;
};

// Initialises on a later frame, as a phone SDK does.
class OutboxSocialLogger : public SocialLogger {
public:
    explicit OutboxSocialLogger(OutboxEventWriter& writer) : writer_(writer) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const std::vector<EventParameter>& params) override;

private:
    OutboxEventWriter& writer_;
    bool initialized_ = false;
};

class OutboxAttribution : public AttributionLogger {
public:
    explicit OutboxAttribution(OutboxEventWriter& writer) : writer_(writer) {}
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    OutboxEventWriter& writer_;
};

}  // namespace tessaly
