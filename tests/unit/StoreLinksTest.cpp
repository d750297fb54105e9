// The store addresses and the services settings they come from.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/ServicesSettings.h"
#include "services/StoreLinks.h"

using tessaly::ServicesSettings;
using tessaly::StoreLinks;
using tessaly::StoreSettings;

// Links are built from a StoreSettings value, and that value is in turn read from JSON text by
// ServicesSettings::Parse. The link tests fill the settings by hand and compare whole addresses,
// so the defaults are checked along with the format. The parsing tests feed good, partial and
// broken texts and check both the resulting values and what was logged.
TEST(StoreLinksTest, TheAppsPageTakesThePlatformsIdentifierUnlessTheSettingsNameOne) {
    StoreSettings store;
    EXPECT_EQ(StoreLinks::GetRateLink(store, "com.example.game"),
              "https://play.google.com/store/apps/details?id=com.example.game");
    store.applicationId = "org.other.build";
    store.host = "https://store.example.org/";
    EXPECT_EQ(StoreLinks::GetRateLink(store, "com.example.game"),
              "https://store.example.org/store/apps/details?id=org.other.build");
}

TEST(StoreLinksTest, TheMakersNameIsEscapedSoItCannotChangeTheAddress) {
    StoreSettings store;
    // Unescaped, the & would start another parameter and the # would cut off the rest as a
    // fragment. The é takes two bytes in UTF-8, so it becomes %C3%A9.
    store.developerName = "Tile & Co #1/é";
    EXPECT_EQ(StoreLinks::GetDeveloperLink(store),
              "https://play.google.com/store/apps/developer?id=Tile%20%26%20Co%20%231%2F%C3%A9");
}

TEST(StoreLinksTest, SettingsKeepTheirDefaultsForWhatTheFileLacksOrGetsWrong) {
    engine::Log log;
    struct Case {
        const char* text;
        StoreSettings expected;
        bool logged;
    };
    const StoreSettings defaults;
    // A missing key keeps its default silently, while a value of the wrong type, a root that is
    // not an object or unreadable text keeps the defaults and is logged. Empty text counts as
    // unreadable.
    const Case cases[] = {
        {R"({"store": {"host": "https://s.example", "applicationId": "a.b", "developerName": "Me"}})",
         {"https://s.example", "a.b", "Me"},
         false},
        {R"({"store": {"developerName": "Only Me"}})", {defaults.host, "", "Only Me"}, false},
        {R"({"store": {"host": 7}})", defaults, true},
        {R"({"remote": {"address": ""}})", defaults, false},
        {"[1, 2]", defaults, true},
        {"{ not json", defaults, true},
        {"", defaults, true},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases and keeps growing, so each case compares against the
        // count before its own parse.
        const std::size_t linesBefore = log.Entries().size();
        const ServicesSettings settings = ServicesSettings::Parse(c.text, "services.json", log);
        EXPECT_EQ(settings.store.host, c.expected.host) << c.text;
        EXPECT_EQ(settings.store.applicationId, c.expected.applicationId) << c.text;
        EXPECT_EQ(settings.store.developerName, c.expected.developerName) << c.text;
        EXPECT_EQ(log.Entries().size() > linesBefore, c.logged) << c.text;
    }
}

TEST(ServicesSettingsTest, AnAddressFollowsTheSameRulesAsOnTheCommandLine) {
    struct Case {
        const char* text;
        const char* remoteConfigUrl;
        const char* collectorUrl;
        int warnings;
    };
    const Case cases[] = {
        {R"({"remoteConfigUrl": "https://c.example/r", "collectorUrl": "http://127.0.0.1:9/e"})", "https://c.example/r",
         "http://127.0.0.1:9/e", 0},
        {R"({"remoteConfigUrl": "file:///srv/remote.json", "collectorUrl": ""})", "file:///srv/remote.json", "", 0},
        {R"({"collectorUrl": "file:///etc/hostname"})", "", "", 1},
        {R"({"remoteConfigUrl": "ftp://c.example/r", "collectorUrl": "FILE:///tmp/x"})", "", "", 2},
        {R"({"remoteConfigUrl": "https://", "collectorUrl": "/var/log/events"})", "", "", 2},
    };
    for (const Case& c : cases) {
        // A fresh log for each case lets the warnings be counted exactly.
        engine::Log log;
        log.SetEcho(false);
        const ServicesSettings settings = ServicesSettings::Parse(c.text, "services.json", log);
        EXPECT_EQ(settings.remoteConfigUrl, c.remoteConfigUrl) << c.text;
        EXPECT_EQ(settings.collectorUrl, c.collectorUrl) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "must be an address starting with http://"), c.warnings)
            << c.text;
    }
}
