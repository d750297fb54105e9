#pragma once
// The advertising service: initialisation with a report per adapter, and
// rewarded ads that load, show and tell their handlers what happened. Every
// handler runs on the frame thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaly {

enum class AdapterState { NotReady, Ready };
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterState>>;

struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;  // none: unspecified
    std::vector<std::string> testDeviceIds;
};

// What one shown advert earned.
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    PrecisionType precision = PrecisionType::Unknown;
};
const char* PrecisionName(AdValue::PrecisionType precision);

class RewardedAd {
public:
    // The six events; attaching sets them, detaching clears them.
    struct Handlers {
        std::function<void()> onAdLoaded;
        std::function<void(const std::string& message)> onAdFailedToLoad;
        std::function<void()> onAdOpening;
        std::function<void()> onUserEarnedReward;
        std::function<void()> onAdClosed;
        std::function<void(const AdValue&)> onPaidEvent;
    };

    virtual ~RewardedAd() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;

    Handlers handlers;

protected:
    // Calls a handler through a copy, so it may replace or destroy this ad.
    template <class Handler, class... Args>
    static void Fire(const Handler& handler, Args&&... args) {
        if (Handler copy = handler) copy(std::forward<Args>(args)...);
    }
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> done) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace tessaly
