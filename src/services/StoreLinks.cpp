#include "services/StoreLinks.h"

#include <cctype>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "services/ServicesSettings.h"

namespace tessaly {

namespace {

// A query value as an address carries it: letters, digits and "-._~" as they are, the rest escaped,
// so a name with spaces or an "&" cannot change the address.
std::string QueryValue(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        }
    }
    return escaped;
}

// The host without a trailing slash, so the path joins it once.
std::string Host(const StoreSettings& store) {
    std::string host = store.host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

std::string StoreLinks::GetRateLink(const StoreSettings& store, const std::string& platformAppId) {
    const std::string& id = store.applicationId.empty() ? platformAppId : store.applicationId;
    return Host(store) + "/store/apps/details?id=" + QueryValue(id);
}

std::string StoreLinks::GetDeveloperLink(const StoreSettings& store) {
    return Host(store) + "/store/apps/developer?id=" + QueryValue(store.developerName);
}

void StoreLinks::Rate() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    engine::Platform& platform = running->GetPlatform();
    platform.OpenUrl(GetRateLink(ServicesSettings::Current().store, platform.AppIdentifier()));
}

void StoreLinks::OpenStore() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    running->GetPlatform().OpenUrl(GetDeveloperLink(ServicesSettings::Current().store));
}

}  // namespace tessaly
