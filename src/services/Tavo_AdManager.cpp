/*
 * Serves rewarded videos to the game and starts the social logger, through a single instance
 * claimed in Awake. The static calls look that instance up each time, and without it, or without
 * its network manager, they load and show nothing. A show request stores its callbacks and clears
 * the finished flag before the video starts. The reward callback then waits for the end of the
 * frame and pays out only if the flag has been raised by then.
 */
#include "services/Tavo_AdManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "services/AdNetworkManager.h"
#include "services/RemoteServicesController.h"
#include "services/ServicePlatforms.h"

namespace tessaly {

void Tavo_AdManager::Awake() {
    if (ads()) {
        engine().Destroy(gameObject());
        return;
    }
    Instance().Set(this);
    RewardedVideos::Register(this);
    engine().DontDestroyOnLoad(gameObject());
}

void Tavo_AdManager::OnEnable() {
    // Only the instance goes on, so a duplicate starts nothing even if it is enabled; the flag
    // keeps a later disable and enable from starting the network twice.
    if (ads() != this || initialised_) return;
    initialised_ = true;
    InitSocialLogger();
    StartRoutine(RequestAdsAtStartGame());
}

void Tavo_AdManager::OnDestroy() {
    if (ads() != this) return;
    // Another provider may have registered since, so only this object's own registration is
    // withdrawn.
    if (RewardedVideos::Current() == this) RewardedVideos::Register(nullptr);
}

engine::Routine Tavo_AdManager::RequestAdsAtStartGame() {
    co_await engine::WaitForEndOfFrame{};
    if (adNetworkManager) adNetworkManager->InitAdNetwork();
}

void Tavo_AdManager::InitSocialLogger() {
    SocialLogger* social = ServicePlatforms::Current().social;
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    // The callback may run after this component is gone, so it captures the logger and not this,
    // and looks the engine up again when it runs.
    social->Init([social] {
        engine::Engine* engine = engine::Engine::Current();
        if (social->IsInitialized()) {
            social->ActivateApp();
            if (engine) engine->GetLog().Info("Social platform logger initialised");
        } else if (engine) {
            engine->GetLog().Info("Social platform logger failed to initialise");
        }
    });
}

void Tavo_AdManager::ShowVideo(const std::string& eventName, std::function<void()> onClosed,
                               std::function<void()> onSkipped) {
    _onRewardedClosed = std::move(onClosed);
    _onRewardedSkipped = std::move(onSkipped);
    isRewardedAdsFinished = false;
    justShowInters() = true;
    if (IsRewardedVideoLoaded()) ShowRewardedVideo(eventName);
}

bool Tavo_AdManager::IsVideoReady() const {
    const AdNetworkClient* client = adNetworkManager ? adNetworkManager->adNetworkClient.get() : nullptr;
    return client && client->isVideoLoaded;
}

void Tavo_AdManager::RequestVideo() {
    if (RemoteServicesController::display_video_ads_value()) RequestRewardedVideo();
}

void Tavo_AdManager::RequestRewardedVideo() {
    Tavo_AdManager* manager = ads();
    if (manager && manager->adNetworkManager) manager->adNetworkManager->RequestVideoReward();
}

bool Tavo_AdManager::IsRewardedVideoLoaded() {
    Tavo_AdManager* manager = ads();
    try {
        // Thrown only to reach the handler below, which logs the reason and answers false. A
        // logic_error from the network manager's own check ends the same way; other exceptions
        // pass through.
        if (!manager || !manager->adNetworkManager) throw std::logic_error("there is no advert network manager");
        return manager->adNetworkManager->IsVideoRewardLoaded();
    } catch (const std::logic_error& error) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine->GetLog().Info(std::string("No rewarded video: ") + error.what());
        }
        return false;
    }
}

void Tavo_AdManager::ShowRewardedVideo(const std::string& eventName) {
    Tavo_AdManager* manager = ads();
    if (manager && manager->adNetworkManager) manager->adNetworkManager->ShowVideoReward();
    RemoteServicesController::LogEvent("ShowRewardedVideo", "event_name", eventName);
}

bool Tavo_AdManager::IsInternetConnection() {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->GetPlatform().IsNetworkReachable();
}

void Tavo_AdManager::VideoVideoRewardedCallBack(const std::string& network) {
    StartRoutine(DoRewardedCallBack(network));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
engine::Routine Tavo_AdManager::DoRewardedCallBack(std::string network) {
    co_await engine::WaitForEndOfFrame{};
    if (!isRewardedAdsFinished) co_return;
    RemoteServicesController::LogEvent("watch_video_complete", "network_name", network);
    // Called through a copy, since the callback may ask for another video and ShowVideo would then
    // replace the member while it runs.
    if (auto onClosed = _onRewardedClosed) onClosed();
    isRewardedAdsFinished = false;
}

}  // namespace tessaly
