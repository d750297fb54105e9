#pragma once
// Wraps the advertising service's rewarded ad of the latest request and its
// events: loads a video, shows it, and tells the advert manager about the
// reward and the close.

#include <memory>

#include "engine/RunScoped.h"
#include "services/AdvertisingService.h"

namespace tessaly {

class AdNetworkClient {
public:
    // Applies the request configuration and starts the service's initialisation.
    AdNetworkClient();
    ~AdNetworkClient();
    AdNetworkClient(const AdNetworkClient&) = delete;
    AdNetworkClient& operator=(const AdNetworkClient&) = delete;

    std::unique_ptr<RewardedAd> rewardBasedVideo;
    bool isVideoLoaded = false;
    bool handleRewardedVideoSet = false;
    // The service has reported the end of its initialisation; the state of the last adapter it listed.
    static bool& isInitialized() { return IsInitialized().Get(); }
    static AdapterState& adapterState() { return LastAdapterState().Get(); }

    void RequestRewardBasedVideo();
    void RemoveRewardBasedVideoListener();
    void ShowVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleAdPaidEvent(const AdValue& value);
    static void LogAttributionShowAdsEvent();

    // Where the rewarded video stands: "idle", "loading", "loaded" or "showing".
    const char* StateName() const;

    // How long after a close justShowInters stays true, in real seconds.
    static constexpr float kJustShownSeconds = 2.0f;

private:
    static engine::RunScoped<bool>& IsInitialized() {
        static engine::RunScoped<bool> flag{false};
        return flag;
    }
    static engine::RunScoped<AdapterState>& LastAdapterState() {
        static engine::RunScoped<AdapterState> state{AdapterState::NotReady};
        return state;
    }
    bool loading_ = false;
    bool showing_ = false;
    // Cleared when this client goes, so the service's late answers are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tessaly
