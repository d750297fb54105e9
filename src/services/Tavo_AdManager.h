#pragma once
// The advert manager the rest of the game talks to: rewarded videos loaded in
// advance and shown on request, with the caller called back once the reward
// has been earned. It also starts the social-platform logger. One instance
// for the run: a second one destroys its own object at once.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RunScoped.h"
#include "services/RewardedVideos.h"
#include "services/StoreLinks.h"

namespace tessaly {

class AdNetworkManager;

class Tavo_AdManager : public engine::Component, public RewardedVideos {
public:
    // The one instance, or null.
    static Tavo_AdManager* ads() { return Instance().Get().get(); }
    // True from a video request until 2 s (real time) after the next rewarded video closes.
    static bool& justShowInters() { return JustShowInters().Get(); }

    AdNetworkManager* adNetworkManager = nullptr;
    std::function<void()> _onRewardedClosed;
    std::function<void()> _onRewardedSkipped;  // kept with the request, never called
    bool isRewardedAdsFinished = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowVideo(const std::string& eventName, std::function<void()> onClosed,
                   std::function<void()> onSkipped) override;
    bool IsVideoReady() const override;
    static void RequestVideo();
    static void RequestRewardedVideo();
    static bool IsRewardedVideoLoaded();
    static bool IsVideoLoaded() { return IsRewardedVideoLoaded(); }
    static void ShowRewardedVideo(const std::string& eventName);
    // Whether the device reports a network it can reach the advertising service through.
    static bool IsInternetConnection();
    // The store links, with or without an instance: the app's own page (to rate it) and the maker's.
    static void Rate() { StoreLinks::Rate(); }
    static void OpenStore() { StoreLinks::OpenStore(); }
    void VideoVideoRewardedCallBack(const std::string& network);
    void InitSocialLogger();

private:
    engine::Routine RequestAdsAtStartGame();
    engine::Routine DoRewardedCallBack(std::string network);

    bool initialised_ = false;

    static engine::RunScoped<engine::Ref<Tavo_AdManager>>& Instance() {
        static engine::RunScoped<engine::Ref<Tavo_AdManager>> instance;
        return instance;
    }
    static engine::RunScoped<bool>& JustShowInters() {
        static engine::RunScoped<bool> flag{false};
        return flag;
    }
};

}  // namespace tessaly
