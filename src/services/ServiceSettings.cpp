/*
 * Reads the service addresses from a JSON file, leaving the default for any setting that is
 * missing or unusable.
 */
#include "services/ServiceSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace tessaly {

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, engine::Log& log) {
    ServiceSettings settings;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return settings;
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails the object test below.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (!json.is_object()) {
        log.Warning("The service settings \"" + file.string() + "\" are not a JSON object; no services are set");
        return settings;
    }
    auto text = [&](const char* key, std::string& into) {
        const auto found = json.find(key);
        // A null setting counts as missing and gives no warning, unlike a value of the wrong type.
        if (found == json.end() || found->is_null()) return;
        if (found->is_string()) {
            into = found->get<std::string>();
        } else {
            log.Warning(std::string("The service setting \"") + key + "\" is not a text; it is ignored");
        }
    };
    text("remote_config_url", settings.remoteConfigUrl);
    text("collector_url", settings.collectorUrl);
    return settings;
}

}  // namespace tessaly
