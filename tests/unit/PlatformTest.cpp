/*
 * Checks the parts of the platform layer that depend on the desktop: which addresses may be
 * opened, where the data folder is and whether dark colours are wanted. The address tests run on a
 * platform that records instead of opening, and they compare that record and the log after each
 * call. The folder and colour tests set environment variables through scoped objects, which have
 * to be alive while the platform is asked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "support/ScopedEnvironmentVariable.h"

namespace engine {
namespace {

using test_support::ScopedEnvironmentVariable;

class PlatformUrls : public ::testing::Test {
protected:
    PlatformUrls() {
        log_.SetEcho(false);
        // Nothing is launched during the test, but accepted addresses still appear in
        // OpenedUrls().
        platform_.SetOpenUrlEnabled(false);
    }

    // The order matters: platform_ is built from log_, and members are constructed in the order
    // they are declared.
    Log log_;
    Platform platform_{log_};
};

TEST_F(PlatformUrls, PassesOnWebMailAndStoreAddressesOnly) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.tessaly.puzzle", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Page", true},
        {"mailto:support@tessaly.example?subject=Hello", true},
        {"market://details?id=com.tessaly.puzzle", true},
        {"itms-apps://apps.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"intent://scan/#Intent;end", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"", false},
        {"https:", false},
        {":https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"ht tp://example.com", false},
    };
    // The platform is shared by all cases and its record keeps growing, so the expected list grows
    // as well. A refused address must leave it unchanged.
    std::vector<std::string> expectedOpened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared per case, so that the count below is about this address alone: one error when
        // refused, none when opened.
        log_.Clear();
        platform_.OpenUrl(c.url);
        if (c.opened) expectedOpened.push_back(c.url);
        EXPECT_EQ(platform_.OpenedUrls(), expectedOpened);
        EXPECT_EQ(log_.Count(LogLevel::Error, "Refused to open"), c.opened ? 0 : 1);
    }
}

TEST(DesktopColours, TheAnswerIsKeptForTheRun) {
    Log log;
    const Platform platform(log);
    {
        // The variable is set for the inner block only. The second question comes after it, so a
        // dark answer there can come only from the one kept in the Platform object.
        const ScopedEnvironmentVariable gtkTheme("GTK_THEME", "Adwaita:dark");
        EXPECT_TRUE(platform.PrefersDarkColors());
    }
    EXPECT_TRUE(platform.PrefersDarkColors()) << "the screens were built dark; they stay so";
}

TEST(DataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    const struct {
        // No value means that the variable is unset, which is a different case from one set to an
        // empty text. Both fall back to the home folder.
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::filesystem::path folder;
    } cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/Tessaly"},
        {std::nullopt, "/home/player", "/home/player/.local/share/Tessaly"},
        {"", "/home/player", "/home/player/.local/share/Tessaly"},
        // Relative values are to be ignored.
        {"relative/xdg", "/home/player", "/home/player/.local/share/Tessaly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder("Tessaly"), c.folder);
    }
}

TEST(DataFolder, WithoutHomeFallsBackToTheAccountsHomeFolder) {
    const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironmentVariable home("HOME", std::nullopt);
    // The account's home folder differs between machines, so the test checks the shape of the
    // path: absolute and ending in share/Tessaly.
    const std::filesystem::path folder = DefaultDataFolder("Tessaly");
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "Tessaly");
    EXPECT_EQ(folder.parent_path().filename(), "share");
}

TEST(DesktopColours, TheDesktopAsksForDarkColoursThroughAGtkThemeWithADarkVariant) {
    const struct {
        std::optional<std::string> gtkTheme;
        bool dark;
    } cases[] = {
        {"Adwaita:dark", true},   {"Adwaita:Dark", true},    {"Adwaita", false},
        {"Adwaita:light", false}, {"Adwaita:darker", false}, {"", false},
        {std::nullopt, false},
    };
    // The variant after the colon has to be "dark" as a whole word in any case: "Adwaita:Dark"
    // counts, "Adwaita:darker" does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gtkTheme.value_or("(unset)"));
        const ScopedEnvironmentVariable gtkTheme("GTK_THEME", c.gtkTheme);
        Log log;
        // A new platform for each case, since one object keeps its first answer and would repeat
        // it for the later themes.
        const Platform platform(log);
        EXPECT_EQ(platform.PrefersDarkColors(), c.dark);
    }
}

}  // namespace
}  // namespace engine
