/*
 * Keeps one rewarded video at hand: it is requested, loaded, shown and, once closed, replaced
 * through a new request. The ad reports back through handlers that update the state flags, and
 * isVideoLoaded decides whether a request or a show goes ahead. The first RequestRewardBasedVideo
 * has to come from outside, since the constructor only sets up the ad service. Where the platform
 * offers no such service, no ad is created and ShowVideo does nothing.
 */
#include "services/AdNetworkClient.h"

#include "engine/Engine.h"
#include "services/RemoteServicesController.h"
#include "services/ServicePlatforms.h"
#include "services/Tavo_AdManager.h"

namespace tessaly {

namespace {

engine::Log* GameLog() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetLog() : nullptr;
}

void Info(const std::string& line) {
    if (engine::Log* log = GameLog()) log->Info(line);
}

AdvertisingService* Service() { return ServicePlatforms::Current().ads; }

}  // namespace

AdNetworkClient::AdNetworkClient() {
    AdvertisingService* service = Service();
    if (!service) return;
    RequestConfiguration configuration;
    configuration.testDeviceIds = {"SIMULATOR"};
    service->SetRequestConfiguration(configuration);
    // The service may answer after this client is gone; the weak pointer has then expired and the
    // answer is dropped.
    std::weak_ptr<bool> alive = alive_;
    service->Initialize([alive](const AdapterStatusMap& adapters) {
        if (alive.expired()) return;
        isInitialized() = true;
        for (const auto& [name, state] : adapters) {
            // Each adapter overwrites the one before, so the state of the last one in the map
            // remains.
            adapterState() = state;
            Info("Adapter: " + name + (state == AdapterState::Ready ? " is initialized." : " not ready."));
        }
    });
}

// The handlers hold a plain pointer to this client, so they are cleared before it goes.
AdNetworkClient::~AdNetworkClient() { RemoveRewardBasedVideoListener(); }

void AdNetworkClient::RequestRewardBasedVideo() {
    Info("Requesting a rewarded video");
    if (isVideoLoaded) return;
    // Also resets handleRewardedVideoSet; without that the new ad would get no handlers below.
    if (rewardBasedVideo) RemoveRewardBasedVideoListener();
    AdvertisingService* service = Service();
    if (!service) return;
    // The ad being replaced may be the one whose handler is running: it goes once that handler returns.
    std::unique_ptr<RewardedAd> previous = std::move(rewardBasedVideo);
    rewardBasedVideo = service->CreateRewardedAd(RemoteServicesController::admob_rewarded_ad_id_value());
    if (previous) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            // The task does nothing itself; it owns the old ad, which is freed along with it.
            engine->MainThread().Post([retired = std::shared_ptr<RewardedAd>(std::move(previous))] {});
        }
    }
    if (!handleRewardedVideoSet) {
        RewardedAd::Handlers& handlers = rewardBasedVideo->handlers;
        handlers.onAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
        handlers.onAdFailedToLoad = [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); };
        handlers.onAdOpening = [this] { HandleRewardBasedVideoOpened(); };
        handlers.onUserEarnedReward = [this] { HandleRewardBasedVideoRewarded(); };
        handlers.onAdClosed = [this] { HandleRewardBasedVideoClosed(); };
        handlers.onPaidEvent = [this](const AdValue& value) { HandleAdPaidEvent(value); };
        handleRewardedVideoSet = true;
    }
    // Set before LoadAd, so that a handler called during the load can still clear it.
    loading_ = true;
    rewardBasedVideo->LoadAd();
}

// The order matters: isVideoLoaded stays true while the ad is on screen, so showing_ is tested
// first.
const char* AdNetworkClient::StateName() const {
    if (showing_) return "showing";
    if (isVideoLoaded) return "loaded";
    return loading_ ? "loading" : "idle";
}

void AdNetworkClient::RemoveRewardBasedVideoListener() {
    if (rewardBasedVideo) rewardBasedVideo->handlers = {};
    handleRewardedVideoSet = false;
}

void AdNetworkClient::ShowVideo() {
    if (!isVideoLoaded || !rewardBasedVideo) return;
    showing_ = true;
    rewardBasedVideo->Show();
    LogAttributionShowAdsEvent();
}

void AdNetworkClient::HandleRewardBasedVideoLoaded() {
    Info("Rewarded video loaded");
    loading_ = false;
    isVideoLoaded = true;
}

void AdNetworkClient::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Info("Rewarded video failed to load: " + message);
    loading_ = false;
    isVideoLoaded = false;
}

void AdNetworkClient::HandleRewardBasedVideoOpened() {}

// Only notes that the reward was earned; the manager's callback follows when the ad closes.
void AdNetworkClient::HandleRewardBasedVideoRewarded() {
    if (Tavo_AdManager* ads = Tavo_AdManager::ads()) ads->isRewardedAdsFinished = true;
}

void AdNetworkClient::HandleRewardBasedVideoClosed() {
    showing_ = false;
    // Has to be cleared before the new request, which returns early while a video counts as
    // loaded.
    isVideoLoaded = false;
    RequestRewardBasedVideo();
    if (Tavo_AdManager* ads = Tavo_AdManager::ads()) ads->VideoVideoRewardedCallBack("admob");
    if (engine::Engine* engine = engine::Engine::Current()) {
        // The lambda captures nothing, so it does not depend on this client still being there.
        engine->Tweens().DelayedCall(kJustShownSeconds, [] { Tavo_AdManager::justShowInters() = false; }).SetRealTime();
    }
}

void AdNetworkClient::HandleAdPaidEvent(const AdValue& value) {
    AnalyticsService* analytics = ServicePlatforms::Current().analytics;
    if (!analytics) return;
    // Micros are millionths of the currency unit, so 2500000 gives 2.5; the exact integer is sent
    // as well.
    const float units = static_cast<float>(value.valueMicros) / 1000000.0f;
    analytics->LogEvent("paid_ad_impression", {{"valuemicros", value.valueMicros},
                                               {"value", static_cast<double>(units)},
                                               {"currency", value.currencyCode},
                                               {"precision", std::string(PrecisionName(value.precision))}});
}

void AdNetworkClient::LogAttributionShowAdsEvent() {
    if (AttributionLogger* attribution = ServicePlatforms::Current().attribution) {
        attribution->TrackEvent("af_ad_view", {{"af_adrev_ad_type", ""}});
    }
}

}  // namespace tessaly
