/*
 * Takes a house advert through load, show and close, reporting each stage to the advert's
 * handlers. LoadAd delivers its answer through a real-time tween, Show freezes game time and
 * builds the overlay, and Close undoes both. The overlay's countdown sets rewarded_, which Close
 * reads to choose whether the forfeit notice appears. Show does nothing until a load has
 * succeeded, and it uses that load up.
 */
#include "services/HouseAdNetwork.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "services/HouseAdOverlay.h"

namespace tessaly {

const char* PrecisionName(AdValue::PrecisionType precision) {
    switch (precision) {
        case AdValue::PrecisionType::Unknown: return "Unknown";
        case AdValue::PrecisionType::Estimated: return "Estimated";
        case AdValue::PrecisionType::PublisherProvided: return "PublisherProvided";
        case AdValue::PrecisionType::Precise: return "Precise";
    }
    return "Unknown";
}

void HouseAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> done) {
    const AdapterState state = settings_.enabled ? AdapterState::Ready : AdapterState::NotReady;
    // The network reports back on the next frame.
    engine_.MainThread().Post([done = std::move(done), state] {
        if (done) done({{kAdapterName, state}});
    });
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<HouseRewardedAd>(engine_, settings_, adUnitId);
}

HouseRewardedAd::HouseRewardedAd(engine::Engine& engine, HouseAdSettings settings, std::string adUnitId)
    : engine_(engine), settings_(settings), adUnitId_(std::move(adUnitId)) {}

HouseRewardedAd::~HouseRewardedAd() {
    // The delayed calls of LoadAd capture this pointer and carry it as their tag, so they must go
    // before the object does.
    engine_.Tweens().Kill(this);
    if (engine::Canvas* overlay = overlay_.get()) {
        // An advert destroyed while showing gets no Close, so game time is given back here,
        // without firing a handler.
        engine_.Time().timeScale = pausedTimeScale_;
        engine_.Destroy(overlay->gameObject());
    }
}

void HouseRewardedAd::LoadAd() {
    std::string failure;
    if (!settings_.enabled)
        failure = "house adverts are switched off";
    else if (adUnitId_.empty())
        failure = "the ad unit id is empty";
    else if (!engine_.GetPlatform().IsNetworkReachable())
        failure = "no network";
    if (!failure.empty()) {
        engine_.Tweens()
            .DelayedCall(
                0.0f, [this, failure] { Fire(handlers.onAdFailedToLoad, failure); }, this)
            .SetRealTime();
        return;
    }
    engine_.Tweens()
        .DelayedCall(
            HouseAdNetwork::kLoadSeconds,
            [this] {
                loaded_ = true;
                Fire(handlers.onAdLoaded);
            },
            this)
        .SetRealTime();
}

void HouseRewardedAd::Show() {
    if (!loaded_ || overlay_.get()) return;
    loaded_ = false;  // an advert shows once
    // Remembered rather than taken as 1, so a game that was already slowed or paused returns to
    // that same state.
    pausedTimeScale_ = engine_.Time().timeScale;
    engine_.Time().timeScale = 0.0f;
    engine::GameObject& overlay = BuildHouseAdOverlay(
        engine_, settings_.countdownSeconds,
        [this] {
            rewarded_ = true;
            Fire(handlers.onUserEarnedReward);
        },
        [this] { Close(); });
    // Clears the result of an earlier showing, since the same object can load and show again.
    rewarded_ = false;
    overlay_ = overlay.GetComponent<engine::Canvas>();
    Fire(handlers.onAdOpening);
}

void HouseRewardedAd::Close() {
    engine::Canvas* overlay = overlay_.get();
    if (!overlay) return;
    // Cleared before the handler runs, so a repeated Close stops at the check above and IsShowing
    // is already false.
    overlay_ = nullptr;
    engine_.Time().timeScale = pausedTimeScale_;
    engine_.Destroy(overlay->gameObject());
    if (!rewarded_) BuildForfeitNotice(engine_);
    // Last: the handler may replace this advert.
    Fire(handlers.onAdClosed);
}

}  // namespace tessaly
