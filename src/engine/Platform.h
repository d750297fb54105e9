#pragma once
// What the game may ask of the device it runs on, and where it keeps its files.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

// Network state, opening addresses in other apps and the app's identity.
class Platform {
public:
    explicit Platform(Log& log);

    // Whether a network other than the loopback is up (in a browser: whether the
    // browser says it is online), unless a setting decides
    // (--offline forces it off; tests force it on for their loopback servers).
    bool IsNetworkReachable() const;
    void SetNetworkReachable(bool reachable) { forcedReachable_ = reachable; }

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

    // Whether the desktop asks apps for dark colours: the browser's
    // prefers-color-scheme, or on Linux a GTK_THEME of the form "Name:dark".
    // False where the platform does not say. Asked once; the answer is kept for the run.
    bool PrefersDarkColors() const;

    // Where the desktop puts the files the player exports (the data folder); none
    // (tests, a game that keeps nothing) refuses them with a reason.
    void SetExportFolder(std::filesystem::path folder) { exportFolder_ = std::move(folder); }
    // What became of an exported file: where the player finds it, or why it was not saved.
    struct Export {
        bool saved = false;
        std::string where;  // the file's full path; on the page, the browser's downloads
        std::string why;    // the reason it was not saved
    };
    // Gives the player a file: on the desktop written whole into the export folder
    // (a file already there is replaced only once the new one is complete), on the
    // page offered as a download. `name` is a plain file name, no folders.
    Export ExportFile(const std::string& name, const std::string& contents, const std::string& mimeType);

private:
    Log& log_;
    std::vector<std::string> openedUrls_;
    std::optional<bool> forcedReachable_;
    mutable std::optional<bool> prefersDark_;
    std::filesystem::path exportFolder_;
    bool openUrlEnabled_ = true;
};

// Whether any network interface apart from the loopback is up.
bool AnyNetworkInterfaceUp();

// The folder for the app's saved data: $XDG_DATA_HOME/appName, or
// ~/.local/share/appName when that is not set.
std::filesystem::path DefaultDataFolder(const std::string& appName);

}  // namespace engine
