#pragma once
// The platforms the game's services run on in this run. The program registers
// its real back-ends; anything that asks before (or without) that gets local
// ones: no remote address, events kept in memory.

#include <functional>

#include "services/AdvertisingService.h"
#include "services/Outbox.h"
#include "services/Platforms.h"

namespace tessaly {

struct ServicePlatforms {
    RemoteConfigService* remoteConfig = nullptr;
    AnalyticsService* analytics = nullptr;
    SocialLogger* social = nullptr;
    AttributionLogger* attribution = nullptr;
    AdvertisingService* ads = nullptr;
    // Where events wait for the collector; may be null.
    const EventOutbox* outbox = nullptr;
    // Per-frame upkeep of the back-ends (the uploader's network and consent check); may be empty.
    std::function<void()> everyFrame;

    // The registered platforms, else this run's local ones.
    static const ServicePlatforms& Current();
    // Registers platforms for the rest of the run (null: back to the local ones).
    static void Register(const ServicePlatforms* platforms);
};

}  // namespace tessaly
