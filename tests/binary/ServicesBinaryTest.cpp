// The event outbox across real runs of the game: events written before a
// SIGKILL, while the collector was down, reach the collector on the next run,
// and a SIGTERM still stores the quit events before the process ends. And
// remote configurations that are hostile: one nested a hundred thousand levels
// deep is refused, one named by a pipe keeps no game from quitting.

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>

#include "binary/BinaryRunner.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

// The game sends only while a network other than the loopback is up.
bool MachineHasANetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
}

// Every event waiting in an outbox file, as "run/seq" keys with their names.
std::map<std::string, std::string> StoredEvents(const fs::path& file) {
    std::map<std::string, std::string> events;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return events;
    }
    sqlite3_busy_timeout(database, 2000);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT body FROM events", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const json event = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            events[event.at("run").get<std::string>() + "/" + std::to_string(event.at("seq").get<int>())] =
                event.at("name").get<std::string>();
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(database);
    return events;
}

// Every event the collector accepted, keyed like StoredEvents.
std::map<std::string, std::string> UploadedEvents(const LoopbackServer& server) {
    std::map<std::string, std::string> events;
    for (const std::string& upload : server.Uploads()) {
        const json batch = json::parse(upload);
        for (const json& event : batch.at("events")) {
            events[event.at("run").get<std::string>() + "/" + std::to_string(event.at("seq").get<int>())] =
                event.at("name").get<std::string>();
        }
    }
    return events;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int Stop(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class ServicesBinaryTest : public ::testing::Test {
protected:
    // A game that runs until it is stopped, small so that it costs little.
    pid_t StartGame(const std::string& name) {
        const fs::path script = folder_.Write(name + ".txt", "wait 3600\n");
        return Spawn(TESSALY_BINARY,
                     {"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--collector",
                      server_.Url("/events"), "--script", script.string()},
                     {}, folder_ / (name + ".out"), folder_ / (name + ".err"));
    }
    fs::path DataDir() const { return folder_ / "data"; }
    fs::path Outbox() const { return DataDir() / "events.sqlite"; }

    TemporaryFolder folder_;
    LoopbackServer server_;
};

TEST_F(ServicesBinaryTest, EventsKeptThroughAKillWhileTheCollectorWasDownArriveOnTheNextRun) {
    if (!MachineHasANetwork()) GTEST_SKIP() << "no network interface apart from the loopback";
    server_.SetCollectorStatus(503);
    const pid_t first = StartGame("first");
    ASSERT_GT(first, 0);
    // Start-up events are stored, and the collector has refused them at least once.
    ASSERT_TRUE(WaitFor([&] { return StoredEvents(Outbox()).size() >= 5 && server_.UploadAttempts() >= 1; },
                        std::chrono::seconds(30)));
    Stop(first, SIGKILL);
    const std::map<std::string, std::string> kept = StoredEvents(Outbox());
    ASSERT_GE(kept.size(), 5u);
    EXPECT_TRUE(server_.Uploads().empty());

    server_.SetCollectorStatus(200);
    const pid_t second = StartGame("second");
    ASSERT_GT(second, 0);
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto uploaded = UploadedEvents(server_);
            return std::all_of(kept.begin(), kept.end(),
                               [&](const auto& entry) { return uploaded.contains(entry.first); });
        },
        std::chrono::seconds(30)))
        << "uploaded " << UploadedEvents(server_).size() << " events; " << kept.size() << " were kept";
    Stop(second, SIGTERM);

    // The quit handler ran on SIGTERM: its events were stored (or even sent) before the process ended.
    std::map<std::string, std::string> everything = StoredEvents(Outbox());
    everything.merge(UploadedEvents(server_));
    int sessionEvents = 0;
    for (const auto& [key, name] : everything) sessionEvents += name == "play_each_session";
    EXPECT_EQ(sessionEvents, 6) << "three counters, to analytics and to the social logger";
}

// The text a file holds now (empty when there is none).
std::string Contents(const fs::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST_F(ServicesBinaryTest, ARemoteConfigurationThatIsAPipeIsRefusedAndTheGameStillQuitsOnSigterm) {
    if (!MachineHasANetwork()) GTEST_SKIP() << "no network interface apart from the loopback";
    const fs::path pipe = folder_ / "remote.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path script = folder_.Write("pipe.txt", "wait 3600\n");
    const pid_t game = Spawn(TESSALY_BINARY,
                             {"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--remote-config",
                              "file://" + pipe.string(), "--script", script.string()},
                             {}, folder_ / "pipe.out", folder_ / "pipe.err");
    ASSERT_GT(game, 0);
    EXPECT_TRUE(
        WaitFor([&] { return Contents(folder_ / "pipe.err").find("is not a regular file") != std::string::npos; },
                std::chrono::seconds(30)))
        << Contents(folder_ / "pipe.err");
    kill(game, SIGTERM);
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, std::chrono::seconds(10));
    if (!ended) {
        // A reader still waiting in open() is let go by a writer, so the test can end.
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        Stop(game, SIGKILL);
    }
    ASSERT_TRUE(ended) << "the game did not quit on SIGTERM";
    // It quits as a game quits (the waiting script left unfinished), not killed by the signal.
    EXPECT_TRUE(WIFEXITED(status)) << status;
}

TEST_F(ServicesBinaryTest, ARemoteDocumentNestedAHundredThousandLevelsDeepIsRefusedAndTheGamePlaysOn) {
    if (!MachineHasANetwork()) GTEST_SKIP() << "no network interface apart from the loopback";
    const std::string deep(100'000, '[');
    const fs::path document =
        folder_.Write("deep.json", R"({"notify_day_title": )" + deep + std::string(deep.size(), ']') + "}");
    const fs::path script = folder_.Write("deep.txt", "ready\nwait 1\n");
    const Outcome outcome =
        RunGameWhenReady({"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--remote-config",
                          "file://" + document.string(), "--script", script.string()},
                         folder_.Path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("nested deeper than 64 levels"), std::string::npos) << outcome.err;
}

}  // namespace
