#pragma once
// The player's choice about anonymous usage statistics. While it is withheld no
// analytics, social-platform or attribution event is written to the outbox, and
// nothing waiting there is sent. Granted unless the player switches it off.

#include "engine/RunScoped.h"

namespace tessaly {

class AnalyticsConsent {
public:
    static bool Granted() { return Value().Get(); }
    static void SetGranted(bool granted) { Value().Set(granted); }

private:
    static engine::RunScoped<bool>& Value() {
        static engine::RunScoped<bool> granted{true};
        return granted;
    }
};

}  // namespace tessaly
