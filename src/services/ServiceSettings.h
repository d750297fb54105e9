#pragma once
// Where the game's online services live, read from resources/services.json so
// that a distributor can set them without rebuilding. Every entry may be left
// out or empty; the command line overrides the addresses.
//
//   { "remote_config_url": "https://example.com/tessaly/config.json",
//     "collector_url": "https://example.com/tessaly/events" }

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

namespace tessaly {

struct ServiceSettings {
    std::string remoteConfigUrl;  // the remote-configuration document (http, https or file)
    std::string collectorUrl;     // where event batches are POSTed (http or https)

    // Reads the file; a missing file gives empty settings, a broken one too, with a logged warning.
    static ServiceSettings Load(const std::filesystem::path& file, engine::Log& log);
};

}  // namespace tessaly
