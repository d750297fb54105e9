/*
 * Keeps the switch as an integer preference, 1 or 0; an unset key reads as 1, and Set does nothing
 * without an engine.
 */
#include "services/UsageConsent.h"

#include "engine/Engine.h"

namespace tessaly {

bool UsageConsent::Granted() {
    engine::Engine* running = engine::Engine::Current();
    return !running || running->Preferences().GetInt(kKeyUsageStatistics, 1) != 0;
}

void UsageConsent::Set(bool granted) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->Preferences().SetInt(kKeyUsageStatistics, granted ? 1 : 0);
    }
}

}  // namespace tessaly
