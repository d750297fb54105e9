#include "engine/Platform.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// Web pages, mail, and the app stores' own links.
constexpr std::array<std::string_view, 5> OPENABLE_SCHEMES = {"http", "https", "mailto", "market", "itms-apps"};

// The lower-cased scheme of an address ("https" for "https://…"); empty when
// it does not start with a well-formed scheme.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    const auto isSchemeChar = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (!std::isalpha(static_cast<unsigned char>(scheme.front())) ||
        !std::all_of(scheme.begin(), scheme.end(), isSchemeChar)) {
        return {};
    }
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Why an address may not be opened; empty when it may.
std::string RefusalReason(std::string_view url) {
    // The unsigned parameter matters: as a negative signed char, a UTF-8 byte above 0x7F would
    // compare below the space and be refused.
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
    if (std::any_of(url.begin(), url.end(), isBlankOrControl)) return "it contains spaces or control characters";
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) return "it has no scheme";
    if (std::find(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), scheme) == OPENABLE_SCHEMES.end()) {
        return "\"" + scheme + "\" addresses are not opened (only http, https, mailto, market and itms-apps)";
    }
    // "mailto:" has 7 characters and its scheme 6, so 6 + 1 matches and the address is refused.
    if (url.size() == scheme.size() + 1) return "it has nothing after the scheme";
    return {};
}

// The user's home folder: $HOME, or the account's entry when HOME is unset.
std::filesystem::path HomeFolder() {
    // A relative or empty HOME is passed over too, since the folder would then depend on where the
    // process was started.
    if (const char* home = std::getenv("HOME"); home && std::filesystem::path(home).is_absolute()) return home;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir) return account->pw_dir;
    std::error_code error;
    // This overload reports failure through the error code instead of throwing, and then returns
    // an empty path.
    return std::filesystem::current_path(error);
}

}  // namespace

Platform::Platform(Log& log) : log_(log) {}

void Platform::OpenUrl(const std::string& url) {
    if (const std::string reason = RefusalReason(url); !reason.empty()) {
        log_.Error("Refused to open \"" + url + "\": " + reason);
        return;
    }
    // Recorded before the switch is checked, so a disabled run still lists the address; one that
    // SDL fails to open stays listed as well.
    openedUrls_.push_back(url);
    if (!openUrlEnabled_) {
        log_.Info("Opening addresses is disabled; not opening \"" + url + "\"");
        return;
    }
    log_.Info("Opening \"" + url + "\"");
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.Error("Could not open \"" + url + "\": " + SDL_GetError());
    }
}

bool Platform::IsMobile() const {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

namespace {
bool DesktopPrefersDarkColors() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(
               { return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0; }) != 0;
#else
    // GTK's own override: a theme name with a ":dark" variant.
    const char* gtkTheme = std::getenv("GTK_THEME");
    if (!gtkTheme) return false;
    std::string variant(gtkTheme);
    // The last colon counts: "Adwaita:dark" leaves "dark", while "Adwaita-dark" has no colon and
    // gives false.
    const std::size_t colon = variant.rfind(':');
    if (colon == std::string::npos) return false;
    variant.erase(0, colon + 1);
    std::transform(variant.begin(), variant.end(), variant.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return variant == "dark";
#endif
}
}  // namespace

bool Platform::PrefersDarkColors() const {
    // The optional tells "not asked yet" from a stored false, so a light answer is not asked for
    // again.
    if (!prefersDark_) prefersDark_ = DesktopPrefersDarkColors();
    return *prefersDark_;
}

std::filesystem::path DefaultDataFolder(const std::string& appName) {
    // Relative values of XDG_DATA_HOME are to be ignored, as the XDG base-directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / appName;
    return HomeFolder() / ".local" / "share" / appName;
}

#ifdef __EMSCRIPTEN__
namespace {
// A browser shows no network interfaces: it says itself whether it is online,
// and tells of every change with its "online" and "offline" events.
// clang-format off
EM_JS(int, BrowserIsOnline, (), {
    if (Module.tessalyOnline === undefined) {
        Module.tessalyOnline = navigator.onLine;
        window.addEventListener('online', () => { Module.tessalyOnline = true; });
        window.addEventListener('offline', () => { Module.tessalyOnline = false; });
    }
    return Module.tessalyOnline ? 1 : 0;
});
// clang-format on
}  // namespace
#endif

bool Platform::IsNetworkReachable() const {
    if (forcedReachable_) return *forcedReachable_;
#ifdef __EMSCRIPTEN__
    return BrowserIsOnline() != 0;
#else
    return AnyNetworkInterfaceUp();
#endif
}

bool AnyNetworkInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        // An entry may carry no address and is then passed over. An interface can be IFF_UP
        // without IFF_RUNNING, for instance with its cable unplugged, so both flags are required.
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace engine
