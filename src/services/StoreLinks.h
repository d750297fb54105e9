#pragma once
// The two store links: the app's own page in the platform's app store (where
// the player rates the game) and the maker's page there. Both open through the
// platform's open-address operation; nothing is reported back.

#include <string>

namespace tessaly {

struct StoreSettings;

class StoreLinks {
public:
    // Opens the app's store page.
    static void Rate();
    // Opens the maker's store page.
    static void OpenStore();

    // ".../store/apps/details?id=" and the application identifier.
    static std::string GetRateLink(const StoreSettings& store, const std::string& platformAppId);
    // ".../store/apps/developer?id=" and the maker's name.
    static std::string GetDeveloperLink(const StoreSettings& store);
};

}  // namespace tessaly
