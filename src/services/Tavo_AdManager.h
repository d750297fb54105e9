#pragma once
// The advert manager the rest of the game talks to: rewarded videos loaded in
// advance and shown on request, with the caller called back once the reward
// has been earned.

#include "engine/Component.h"
#include "engine/RunScoped.h"

namespace tessaly {

class Tavo_AdManager : public engine::Component {
public:
    // True from a video request until 2 s (real time) after the next rewarded video closes.
    static bool& justShowInters() { return JustShowInters().Get(); }
    // Whether the device reports a network it can reach the advertising service through.
    static bool IsInternetConnection();
    // Asks for a rewarded video when "display_video_ads" is true.
    static void RequestVideo();

private:
    static engine::RunScoped<bool>& JustShowInters() {
        static engine::RunScoped<bool> flag{false};
        return flag;
    }
};

}  // namespace tessaly
