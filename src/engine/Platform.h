#pragma once
// What the game may ask of the device it runs on, and where it keeps its files.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

// Network state, opening addresses in other apps and the app's identity.
class Platform {
public:
    explicit Platform(Log& log);

    // A setting rather than a probe: on unless the game runs offline (--offline).
    bool IsNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Opens an address outside the app (browser, mail, app store). Only web,
    // mail and app-store addresses are passed on; any other is refused with a
    // logged error, so a bad address cannot start arbitrary handlers.
    void OpenUrl(const std::string& url);
    // Every address that OpenUrl accepted, in order; refused ones are not listed.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // With opening disabled (tests, headless runs) accepted addresses are only recorded.
    void SetOpenUrlEnabled(bool enabled) { openUrlEnabled_ = enabled; }

    // The identifier the app is published under, as store pages name it.
    std::string AppIdentifier() const { return "com.tessaly.puzzle"; }
    bool IsMobile() const;

private:
    Log& log_;
    std::vector<std::string> openedUrls_;
    bool networkReachable_ = true;
    bool openUrlEnabled_ = true;
};

// The folder for the app's saved data: $XDG_DATA_HOME/appName, or
// ~/.local/share/appName when that is not set.
std::filesystem::path DefaultDataFolder(const std::string& appName);

}  // namespace engine
