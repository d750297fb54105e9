#pragma once
// What the game asks of the advert manager: rewarded videos. Callers find
// the manager through Current(); while none is registered, their actions do
// nothing.

#include <functional>
#include <string>

#include "engine/RunScoped.h"

namespace tessaly {

class RewardedVideos {
public:
    virtual ~RewardedVideos() = default;

    // Shows a rewarded video; onReward runs when it was watched to the end, onSkip otherwise.
    virtual void ShowVideo(const std::string& eventName, std::function<void()> onReward,
                           std::function<void()> onSkip) = 0;
    // Whether a video is loaded and would show now (asked every frame, so it stays quiet).
    virtual bool IsVideoReady() const = 0;

    static RewardedVideos* Current() { return Registered().Get(); }
    static void Register(RewardedVideos* manager) { Registered().Set(manager); }

private:
    static engine::RunScoped<RewardedVideos*>& Registered() {
        static engine::RunScoped<RewardedVideos*> manager{nullptr};
        return manager;
    }
};

}  // namespace tessaly
