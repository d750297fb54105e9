#pragma once
// Where the game's services live, read from the resource "services.json" so a
// distributor can change them without rebuilding. A missing file or entry
// keeps the default; a malformed file is logged and ignored as a whole.

#include <string>

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace tessaly {

// The platform's app store: its address, the app's identifier there (empty:
// the identifier the platform reports for the running app) and the maker's name.
struct StoreSettings {
    std::string host = "https://play.google.com";
    std::string applicationId;
    std::string developerName = "Tessaly Games";
};

struct ServicesSettings {
    StoreSettings store;
    // The remote-configuration document (http, https or file) and the event collector (http or https);
    // empty: none. The command line overrides both.
    std::string remoteConfigUrl;
    std::string collectorUrl;

    // Reads the settings from JSON text; `source` names it in log lines.
    static ServicesSettings Parse(const std::string& text, const std::string& source, engine::Log& log);
    // The settings of this run, read from the resources on first use.
    static const ServicesSettings& Current();
};

}  // namespace tessaly
