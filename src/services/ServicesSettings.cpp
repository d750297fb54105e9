/*
 * Turns the JSON resource "services" into the settings of the run. Current loads them on first use
 * and hands the text to Parse, which starts from the built-in defaults and overwrites an entry
 * only when the file gives an acceptable value. Addresses must also pass the form check for their
 * service. Problems found in an entry are logged and cost that entry alone, while text that is no
 * JSON object leaves all the defaults in place.
 */
#include "services/ServicesSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunScoped.h"
#include "services/ServiceAddresses.h"

namespace tessaly {

namespace {

// Copies a text entry when it is present and text; anything else is named in the log.
void ReadText(const nlohmann::json& object, const char* key, std::string& into, const std::string& source,
              engine::Log& log) {
    const auto found = object.find(key);
    // A missing key is normal and stays quiet; `into` keeps the default it came with.
    if (found == object.end()) return;
    if (found->is_string()) {
        into = found->get<std::string>();
    } else {
        log.Warning(source + ": \"" + key + "\" must be text; the default is kept");
    }
}

// Copies an address entry like a text, when it follows the same rules as on the command line.
void ReadAddress(const nlohmann::json& object, const char* key, std::string (*whyNot)(std::string_view),
                 std::string& into, const std::string& source, engine::Log& log) {
    // Works on a copy, so a refused address never reaches `into`. An absent or non-text entry
    // leaves the copy equal to the old value.
    std::string address = into;
    ReadText(object, key, address, source, log);
    // An empty address means no service and is accepted here, because the form check would refuse
    // it.
    if (const std::string why = address.empty() ? "" : whyNot(address); !why.empty()) {
        log.Warning(source + ": \"" + key + "\" " + why + "; the service is left without an address");
        return;
    }
    into = std::move(address);
}

}  // namespace

ServicesSettings ServicesSettings::Parse(const std::string& text, const std::string& source, engine::Log& log) {
    ServicesSettings settings;
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object and so takes the same branch as an array or a bare number.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        log.Error(source + " is not a JSON object; the default services are used");
        return settings;
    }
    if (const auto store = document.find("store"); store != document.end() && store->is_object()) {
        ReadText(*store, "host", settings.store.host, source, log);
        ReadText(*store, "applicationId", settings.store.applicationId, source, log);
        ReadText(*store, "developerName", settings.store.developerName, source, log);
    }
    ReadAddress(document, "remoteConfigUrl", WhyNotRemoteConfigAddress, settings.remoteConfigUrl, source, log);
    ReadAddress(document, "collectorUrl", WhyNotCollectorAddress, settings.collectorUrl, source, log);
    return settings;
}

const ServicesSettings& ServicesSettings::Current() {
    static engine::RunScoped<std::optional<ServicesSettings>> current;
    std::optional<ServicesSettings>& settings = current.Get();
    if (!settings) {
        // Filled before the engine and the file are looked for, so the defaults stand when either
        // is missing, and later calls in the run skip the search.
        settings = ServicesSettings{};
        if (engine::Engine* running = engine::Engine::Current()) {
            if (auto file = running->GetResources().FindFile("services", {".json"})) {
                std::ifstream stream(*file, std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(stream), {}};
                settings = Parse(text, file->filename().string(), running->GetLog());
            }
        }
    }
    return *settings;
}

}  // namespace tessaly
