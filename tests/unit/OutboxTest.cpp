// The durable event outbox and its uploaders (the desktop's thread, the page's
// frame-stepped one), against a loopback collector.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <thread>

#include "engine/MainThreadQueue.h"
#include "services/FrameOutboxUploader.h"
#include "services/Outbox.h"
#include "services/OutboxUploader.h"
#include "support/LoopbackServer.h"
#include "support/TemporaryFolder.h"

namespace {

using tessaly::FrameOutboxUploader;
using tessaly::OutboxUploader;
using tessaly::SqliteOutbox;

std::string Event(int number) { return nlohmann::json{{"name", "e"}, {"seq", number}}.dump(); }

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Every sequence number the collector received, in order.
std::vector<int> Received(const test_support::LoopbackServer& server) {
    std::vector<int> numbers;
    for (const std::string& upload : server.Uploads()) {
        const nlohmann::json batch = nlohmann::json::parse(upload);
        for (const auto& event : batch.at("events")) numbers.push_back(event.at("seq"));
    }
    return numbers;
}

TEST(OutboxTest, StoredEventsOutliveTheOutboxAndTheOldestGoPastTheCapacity) {
    test_support::TemporaryFolder folder;
    std::vector<std::string> warnings;
    {
        SqliteOutbox outbox(
            folder / "events.sqlite", [&](const std::string& line) { warnings.push_back(line); }, 5);
        for (int i = 1; i <= 3; ++i) outbox.Append(Event(i));
    }
    {
        SqliteOutbox outbox(
            folder / "events.sqlite", [&](const std::string& line) { warnings.push_back(line); }, 5);
        EXPECT_EQ(outbox.Waiting(), 3u);
        for (int i = 4; i <= 8; ++i) outbox.Append(Event(i));
        outbox.Flush();
        EXPECT_EQ(outbox.Waiting(), 5u);
    }
    // The writer may store the appended events in one batch or several; each batch that overflows logs what
    // it dropped, and together they count the three oldest.
    std::size_t dropped = 0;
    for (const std::string& line : warnings) {
        const std::string prefix = "dropped the ";
        const auto at = line.find(prefix);
        ASSERT_NE(at, std::string::npos) << line;
        ASSERT_NE(line.find(" oldest events", at), std::string::npos) << line;
        dropped += std::stoul(line.substr(at + prefix.size()));
    }
    EXPECT_EQ(dropped, 3u);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "events.sqlite").c_str(), &database), SQLITE_OK);
    sqlite3_stmt* first = nullptr;
    sqlite3_prepare_v2(database, "SELECT body FROM events ORDER BY id LIMIT 1", -1, &first, nullptr);
    ASSERT_EQ(sqlite3_step(first), SQLITE_ROW);
    EXPECT_EQ(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(first, 0)))["seq"], 4);
    sqlite3_finalize(first);
    sqlite3_close(database);
}

TEST(OutboxTest, TheUploaderSendsBatchesOfAtMostAHundredAndRemovesWhatWasAccepted) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    for (int i = 1; i <= 250; ++i) outbox.Append(Event(i));
    outbox.Flush();
    OutboxUploader uploader(outbox, server.Url("/events"));
    uploader.SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return outbox.Waiting() == 0; }));
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(uploads[0])["events"].size(), 100u);
    EXPECT_EQ(nlohmann::json::parse(uploads[2])["events"].size(), 50u);
    std::vector<int> expected(250);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Received(server), expected);
}

TEST(OutboxTest, ACollectorThatIsDownLosesNothingAndGetsEverythingOnceItAnswers) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    server.SetCollectorStatus(503);
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    OutboxUploader uploader(outbox, server.Url("/events"));
    uploader.SetSendingAllowed(true);
    for (int i = 1; i <= 20; ++i) outbox.Append(Event(i));
    ASSERT_TRUE(WaitFor([&] { return uploader.Failures() >= 1; }));
    EXPECT_EQ(outbox.Waiting(), 20u);
    server.SetCollectorStatus(200);
    for (int i = 21; i <= 30; ++i) outbox.Append(Event(i));
    // The first backoff is a second.
    ASSERT_TRUE(WaitFor([&] { return outbox.Waiting() == 0; }));
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Received(server), expected);
}

TEST(OutboxTest, NothingIsSentWhileSendingIsNotAllowed) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    OutboxUploader uploader(outbox, server.Url("/events"));
    outbox.Append(Event(1));
    outbox.Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.UploadAttempts(), 0);
    uploader.SetSendingAllowed(true);
    EXPECT_TRUE(WaitFor([&] { return outbox.Waiting() == 0; }));
}

TEST(OutboxTest, ACollectorsRetryAfterIsWaitedOutInsteadOfTheBackoff) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    server.SetCollectorStatus(429, "3600");
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    for (int i = 1; i <= 5; ++i) outbox.Append(Event(i));
    outbox.Flush();
    auto uploader = std::make_unique<OutboxUploader>(outbox, server.Url("/events"));
    uploader->SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return uploader->Failures() >= 1; }));
    // The backoff alone would try again after a second, and new events do not cut the wait short.
    outbox.Append(Event(6));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(server.UploadAttempts(), 1);
    EXPECT_EQ(outbox.Waiting(), 6u);
    // Quitting still ends the wait.
    uploader.reset();
    EXPECT_EQ(server.UploadAttempts(), 1);
}

TEST(OutboxTest, AFileIsNoCollectorAndEveryEventStaysInTheOutbox) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path target = folder.Write("collector.txt", "not a collector\n");
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    for (int i = 1; i <= 20; ++i) outbox.Append(Event(i));
    outbox.Flush();
    OutboxUploader uploader(outbox, "file://" + target.string());
    uploader.SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return uploader.Failures() >= 1; }));
    EXPECT_EQ(uploader.BatchesSent(), 0u);
    EXPECT_EQ(outbox.Waiting(), 20u);
}

// The page's uploader, which steps with the frames: a clock of its own and the
// frame queue its answers come back through, both turned by the test.
class FrameUploaderTest : public ::testing::Test {
protected:
    // Frames of `step` seconds until `condition` holds (false after ten seconds of waiting for answers).
    bool FramesUntil(const std::function<bool()>& condition, double step = 0.05) {
        return WaitFor([&] {
            now += step;
            frames.Drain();
            uploader.Tick(now);
            return condition();
        });
    }

    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox{folder / "events.sqlite", nullptr};
    engine::MainThreadQueue frames;
    int delivered = 0;
    double now = 0.0;
    FrameOutboxUploader uploader{outbox, server.Url("/events"), frames, [this] { ++delivered; }};
};

TEST_F(FrameUploaderTest, SendsBatchesOfAtMostAHundredOnlyWhileAllowedAndRemovesWhatWasAccepted) {
    for (int i = 1; i <= 150; ++i) outbox.Append(Event(i));
    outbox.Flush();
    for (int frame = 0; frame < 20; ++frame) FramesUntil([] { return true; });
    EXPECT_EQ(server.UploadAttempts(), 0) << "nothing goes while sending is not allowed";
    uploader.SetSendingAllowed(true);
    ASSERT_TRUE(FramesUntil([&] { return outbox.Waiting() == 0; }));
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(uploads[0])["events"].size(), 100u);
    EXPECT_EQ(nlohmann::json::parse(uploads[1])["events"].size(), 50u);
    std::vector<int> expected(150);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Received(server), expected);
    EXPECT_EQ(uploader.BatchesSent(), 2u);
    EXPECT_EQ(delivered, 2);
}

TEST_F(FrameUploaderTest, ARefusedBatchStaysAndIsTriedAgainOnlyAfterTheBackoff) {
    server.SetCollectorStatus(503);
    uploader.SetSendingAllowed(true);
    for (int i = 1; i <= 5; ++i) outbox.Append(Event(i));
    outbox.Flush();
    ASSERT_TRUE(FramesUntil([&] { return uploader.Failures() == 1; }));
    const double refusedAt = now;
    // Frames of no time at all: whatever the wall clock does, the game's second has not passed.
    for (int frame = 0; frame < 50; ++frame) FramesUntil([] { return true; }, 0.0);
    server.SetCollectorStatus(200);
    outbox.Append(Event(6));
    outbox.Flush();
    for (int frame = 0; frame < 50; ++frame) FramesUntil([] { return true; }, 0.0);
    EXPECT_EQ(server.UploadAttempts(), 1) << "new events do not cut the wait short";
    EXPECT_EQ(outbox.Waiting(), 6u);
    ASSERT_TRUE(FramesUntil([&] { return outbox.Waiting() == 0; }));
    EXPECT_GE(now - refusedAt, 1.0);
    EXPECT_EQ(Received(server), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(delivered, 1);
}

TEST_F(FrameUploaderTest, ACollectorsRetryAfterIsWaitedOutInsteadOfTheBackoff) {
    server.SetCollectorStatus(429, "120");
    uploader.SetSendingAllowed(true);
    outbox.Append(Event(1));
    outbox.Flush();
    ASSERT_TRUE(FramesUntil([&] { return uploader.Failures() == 1; }));
    server.SetCollectorStatus(200);
    // A minute of frames: the backoff alone would have tried again after a second.
    for (int frame = 0; frame < 60; ++frame) FramesUntil([] { return true; }, 1.0);
    EXPECT_EQ(server.UploadAttempts(), 1);
    ASSERT_TRUE(FramesUntil([&] { return outbox.Waiting() == 0; }, 1.0));
    EXPECT_EQ(server.UploadAttempts(), 2);
}

TEST(OutboxTest, AnUploaderGoneWithARequestInFlightHearsNoAnswer) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    server.SetCollectorDelay(std::chrono::milliseconds(300));
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    outbox.Append(Event(1));
    outbox.Flush();
    engine::MainThreadQueue frames;
    int delivered = 0;
    {
        FrameOutboxUploader uploader(outbox, server.Url("/events"), frames, [&] { ++delivered; });
        uploader.SetSendingAllowed(true);
        uploader.Tick(1.0);
        // The collector holds its answer back; the uploader goes meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    frames.Drain();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(outbox.Waiting(), 1u) << "an answer nobody heard removes nothing";
}

}  // namespace

namespace {

// Runs SQL on the outbox file from outside the game, as a damaged or edited file would have it.
void ExecuteOn(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

long long RowsIn(const std::filesystem::path& file, const std::string& table) {
    sqlite3* database = nullptr;
    if (sqlite3_open(file.c_str(), &database) != SQLITE_OK) return -1;
    sqlite3_stmt* count = nullptr;
    long long rows = -1;
    if (sqlite3_prepare_v2(database, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        rows = sqlite3_column_int64(count, 0);
    }
    sqlite3_finalize(count);
    sqlite3_close(database);
    return rows;
}

// The warnings an outbox gives, gathered from whichever thread says them.
class Warnings {
public:
    SqliteOutbox::Warn Sink() {
        return [this](const std::string& line) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.push_back(line);
        };
    }
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_;
    }
    bool Has(const std::string& part) const {
        const std::vector<std::string> lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

TEST(OutboxTest, AFileThatIsNotAnOutboxIsKeptAsideAndANewOneTakesTheEvents) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        const char* why;
    };
    const Case cases[] = {
        {"damaged bytes", [](const std::filesystem::path& file) { std::ofstream(file) << std::string(100, '\x5a'); },
         "not a database"},
        {"a table of another shape",
         [](const std::filesystem::path& file) {
             ExecuteOn(file,
                       "CREATE TABLE events (id INTEGER PRIMARY KEY, payload BLOB, sent INTEGER);"
                       "INSERT INTO events (payload, sent) VALUES (x'00', 0)");
         },
         "another shape"},
    };
    for (const Case& c : cases) {
        test_support::TemporaryFolder folder;
        const std::filesystem::path file = folder / "events.sqlite";
        c.damage(file);
        const std::string before = test_support::TemporaryFolder::Read(file);
        Warnings warnings;
        test_support::LoopbackServer server;
        {
            SqliteOutbox outbox(file, warnings.Sink());
            OutboxUploader uploader(outbox, server.Url("/events"));
            uploader.SetSendingAllowed(true);
            for (int i = 1; i <= 5; ++i) outbox.Append(Event(i));
            // The writer may store the five in one batch or several, and the uploader send each as it comes.
            ASSERT_TRUE(WaitFor([&] { return outbox.Waiting() == 0 && Received(server).size() == 5; })) << c.what;
        }
        EXPECT_EQ(Received(server), (std::vector<int>{1, 2, 3, 4, 5})) << c.what;
        // The old file is kept whole, under a name the log gives.
        const std::filesystem::path kept = folder / "events.sqlite.damaged";
        EXPECT_TRUE(test_support::TemporaryFolder::Read(kept) == before) << c.what;
        EXPECT_TRUE(warnings.Has(c.why)) << c.what;
        EXPECT_TRUE(warnings.Has(kept.string())) << c.what;
    }
}

TEST(OutboxTest, ARowThatCannotBeSentIsSkippedAndLoggedAndTheRestArriveAsJson) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "events.sqlite";
    Warnings warnings;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(file, warnings.Sink());
    for (int i = 1; i <= 3; ++i) outbox.Append(Event(i));
    outbox.Flush();
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    ExecuteOn(file,
              "INSERT INTO events (body) VALUES (x'00ff10'), ('not json'), ('[1,2]'), ('{\"name\":\"e\"'), "
              "('{\"bad\":\"\xff\"}'), ('" +
                  deep + "')");
    outbox.Append(Event(4));
    outbox.Flush();
    OutboxUploader uploader(outbox, server.Url("/events"));
    uploader.SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return RowsIn(file, "events") == 0; }));
    // Every upload is one JSON document holding the good events, in order.
    EXPECT_EQ(Received(server), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(outbox.Waiting(), 0u);
    for (const char* why : {"not text", "not JSON text", "not a JSON object", "nested deeper"}) {
        EXPECT_TRUE(warnings.Has(why)) << why;
    }
    std::size_t skipped = 0;
    for (const std::string& line : warnings.Lines()) skipped += line.find("skips stored event") != std::string::npos;
    EXPECT_EQ(skipped, 6u);
}

TEST(OutboxTest, ABatchWhoseRemovalFailsIsNotCountedAsSentAndStaysToBeSentAgain) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "events.sqlite";
    Warnings warnings;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(file, warnings.Sink());
    for (int i = 1; i <= 3; ++i) outbox.Append(Event(i));
    outbox.Flush();
    ExecuteOn(file, "CREATE TRIGGER keep BEFORE DELETE ON events BEGIN SELECT RAISE(ABORT, 'kept by a trigger'); END");
    {
        OutboxUploader uploader(outbox, server.Url("/events"));
        uploader.SetSendingAllowed(true);
        ASSERT_TRUE(WaitFor([&] { return uploader.Failures() >= 1; }));
        EXPECT_EQ(uploader.BatchesSent(), 0u);
        EXPECT_EQ(outbox.Waiting(), 3u);
        EXPECT_EQ(RowsIn(file, "events"), 3);
        EXPECT_TRUE(warnings.Has("kept by a trigger"));
    }
    // Once the file lets go of them, the same events go again: the collector keys them by run and seq.
    ExecuteOn(file, "DROP TRIGGER keep");
    OutboxUploader uploader(outbox, server.Url("/events"));
    uploader.SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return outbox.Waiting() == 0; }));
    EXPECT_EQ(RowsIn(file, "events"), 0);
    EXPECT_EQ(uploader.BatchesSent(), 1u);
}

}  // namespace
