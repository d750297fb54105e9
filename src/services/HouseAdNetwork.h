#pragma once
// The desktop game's advertising network: its own "house" adverts. A load
// takes half a second (real time) and needs a network and an ad unit id.
// Showing one puts a full-screen promotion above every canvas with a countdown
// and a close button; the reward is earned when the countdown ends, and
// closing before that forfeits it. The game beneath is paused meanwhile.

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "services/AdvertisingService.h"

namespace engine {
class Engine;
}

namespace tessaly {

struct HouseAdSettings {
    bool enabled = true;         // false (--ads none): the adapter is not ready and every load fails
    float countdownSeconds = 5;  // --ad-seconds
};

class HouseAdNetwork : public AdvertisingService {
public:
    static constexpr const char* kAdapterName = "house";
    static constexpr float kLoadSeconds = 0.5f;

    HouseAdNetwork(engine::Engine& engine, HouseAdSettings settings) : engine_(engine), settings_(settings) {}

    void SetRequestConfiguration(const RequestConfiguration& configuration) override { configuration_ = configuration; }
    void Initialize(std::function<void(const AdapterStatusMap&)> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    const RequestConfiguration& Configuration() const { return configuration_; }

private:
    engine::Engine& engine_;
    HouseAdSettings settings_;
    RequestConfiguration configuration_;
};

// One house advert: loads, then shows the overlay once.
class HouseRewardedAd : public RewardedAd {
public:
    HouseRewardedAd(engine::Engine& engine, HouseAdSettings settings, std::string adUnitId);
    ~HouseRewardedAd() override;

    void LoadAd() override;
    void Show() override;

    bool IsShowing() const { return overlay_.get() != nullptr; }

private:
    void Close();

    engine::Engine& engine_;
    HouseAdSettings settings_;
    std::string adUnitId_;
    bool loaded_ = false;
    bool rewarded_ = false;                // the countdown of the advert on show has ended
    engine::Ref<engine::Canvas> overlay_;  // the overlay while it shows
    float pausedTimeScale_ = 1.0f;
};

}  // namespace tessaly
