#include "services/Tavo_AdManager.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "services/RemoteServicesController.h"

namespace tessaly {

bool Tavo_AdManager::IsInternetConnection() {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->GetPlatform().IsNetworkReachable();
}

void Tavo_AdManager::RequestVideo() {
    if (!RemoteServicesController::display_video_ads_value()) return;
    // The advertising network arrives with the advert manager; until then a request does nothing.
}

}  // namespace tessaly
