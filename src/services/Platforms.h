#pragma once
// The outside services the game talks to, each behind a small interface of
// ours: the seam where a phone build plugs in a vendor's library. Every
// completion callback runs on the frame thread, on a later frame than the call.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/EventLog.h"
#include "services/RemoteValue.h"

namespace tessaly {

// What the analytics and remote-configuration service found when it checked what it needs.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// How a fetch task ended.
enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    using TimePoint = std::chrono::system_clock::time_point;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    TimePoint throttledEndTime{};
    TimePoint fetchTime{};
};
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

// Remote configuration: defaults, fetched values and their activation.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The answer to a read of a key that the server did not send.
    virtual void SetDefaults(std::map<std::string, RemoteValue> defaults) = 0;
    // Asks the server unless values younger than cacheExpiry are at hand.
    virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchTaskStatus)> done) = 0;
    // Makes the last fetched values the ones reads answer with.
    virtual void Activate(std::function<void()> done) = 0;
    virtual FetchInfo Info() const = 0;
    // A key's value in the key's type: the activated value when it has that type, else the default.
    virtual bool GetBool(const std::string& key) = 0;
    virtual std::int64_t GetLong(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
};

// Analytics: named events with typed parameters (texts, 64-bit integers, doubles).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& params) = 0;
};

// The social platform's app-event logger.
class SocialLogger {
public:
    virtual ~SocialLogger() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // An app event with no value to sum and the parameters as given (text, int or float).
    virtual void LogAppEvent(const std::string& name, const std::vector<EventParameter>& params) = 0;
};

// The install-attribution logger: an event name with text values.
class AttributionLogger {
public:
    virtual ~AttributionLogger() = default;
    virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace tessaly
