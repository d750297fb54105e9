// The durable event outbox and its uploaders (the desktop's thread, the page's
// frame-stepped one), against a loopback collector.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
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

// The seq number is the test's handle on an event: it is read back from the database or from the
// uploads to prove order and loss. Event(4) gives {"name":"e","seq":4}.
std::string Event(int number) { return nlohmann::json{{"name", "e"}, {"seq", number}}.dump(); }

// Polls on the calling thread, checking the condition before the deadline, so one that already
// holds returns true without any sleep. The steady clock keeps the limit right even if the system
// time is changed.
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
        // Batches are flattened in upload order. at() throws when a key is missing, so a malformed
        // upload fails the test instead of being passed over.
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
        // No Flush here on purpose to the check below: the three events must reach the file
        // through the outbox's destruction alone, or the second outbox would not count 3.
        for (int i = 1; i <= 3; ++i) outbox.Append(Event(i));
    }
    {
        SqliteOutbox outbox(
            folder / "events.sqlite", [&](const std::string& line) { warnings.push_back(line); }, 5);
        EXPECT_EQ(outbox.Waiting(), 3u);
        for (int i = 4; i <= 8; ++i) outbox.Append(Event(i));
        // Appended events are stored by a separate writer, so the count is settled only after
        // Flush. Three kept plus five new make 8; with a capacity of 5, numbers 1 to 3 go and 4 to
        // 8 stay.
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
        // The offset lands on the first digit and stoul stops at the space after the number, so
        // "dropped the 3 oldest events" adds 3. Summing makes the result independent of how the
        // writer split its batches.
        dropped += std::stoul(line.substr(at + prefix.size()));
    }
    EXPECT_EQ(dropped, 3u);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "events.sqlite").c_str(), &database), SQLITE_OK);
    sqlite3_stmt* first = nullptr;
    // The file is read directly, after the outbox has closed, so this checks what is really
    // stored. The lowest id is the oldest surviving event.
    sqlite3_prepare_v2(database, "SELECT body FROM events ORDER BY id LIMIT 1", -1, &first, nullptr);
    ASSERT_EQ(sqlite3_step(first), SQLITE_ROW);
    // SQLite owns the returned text and frees it with the statement, so it has to be parsed before
    // the finalize.
    EXPECT_EQ(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(first, 0)))["seq"], 4);
    sqlite3_finalize(first);
    sqlite3_close(database);
}

TEST(OutboxTest, TheUploaderSendsBatchesOfAtMostAHundredAndRemovesWhatWasAccepted) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    for (int i = 1; i <= 250; ++i) outbox.Append(Event(i));
    // All 250 events must be stored before the uploader starts; otherwise it could pick up a
    // partly filled outbox and the split into 100, 100 and 50 would not be certain.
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
    // Comparing with 1 to 250 in order catches a lost, repeated or reordered event at once.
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
    // Uploads holds accepted batches only, so the refused attempts do not show up as duplicates
    // here. Batch sizes are left open, since events are appended while the uploader is running.
    EXPECT_EQ(Received(server), expected);
}

TEST(OutboxTest, NothingIsSentWhileSendingIsNotAllowed) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    OutboxUploader uploader(outbox, server.Url("/events"));
    outbox.Append(Event(1));
    outbox.Flush();
    // Gives the uploader's thread time to make a forbidden attempt, which the attempt counter
    // would show even if it were refused.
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
    // Held by pointer so that the test can destroy the uploader early, while the outbox and server
    // are still there to be inspected.
    auto uploader = std::make_unique<OutboxUploader>(outbox, server.Url("/events"));
    uploader->SetSendingAllowed(true);
    ASSERT_TRUE(WaitFor([&] { return uploader->Failures() >= 1; }));
    // The backoff alone would try again after a second, and new events do not cut the wait short.
    outbox.Append(Event(6));
    // Two and a half seconds is well past the one-second backoff, so a second attempt would have
    // shown by now if the 3600 seconds were ignored.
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
    // A file address can be opened without any HTTP status coming back, and that must count as a
    // failure, not as an accepted batch whose events may be removed.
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
        // Answers are drained before Tick, so the uploader decides with the latest result in hand.
        // Game time moves by step per poll while WaitFor's limit stays in real time. A condition
        // that is true at once turns exactly one frame.
        return WaitFor([&] {
            now += step;
            frames.Drain();
            uploader.Tick(now);
            return condition();
        });
    }

    // Members are destroyed in reverse order, so the folder goes last, after the outbox has let go
    // of its database file.
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    SqliteOutbox outbox{folder / "events.sqlite", nullptr};
    engine::MainThreadQueue frames;
    int delivered = 0;
    double now = 0.0;
    // Declared last because it refers to the outbox, the server and the queue: they must exist
    // before it and outlive it.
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
    // The callback runs once per accepted batch, not per event: 150 events make two calls.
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
    // From here the collector would accept, so only the backoff can be holding the batch back.
    server.SetCollectorStatus(200);
    outbox.Append(Event(6));
    outbox.Flush();
    for (int frame = 0; frame < 50; ++frame) FramesUntil([] { return true; }, 0.0);
    EXPECT_EQ(server.UploadAttempts(), 1) << "new events do not cut the wait short";
    EXPECT_EQ(outbox.Waiting(), 6u);
    ASSERT_TRUE(FramesUntil([&] { return outbox.Waiting() == 0; }));
    // Measured in the test's own clock: at 0.05 seconds a frame, the wait takes about 20 frames.
    EXPECT_GE(now - refusedAt, 1.0);
    EXPECT_EQ(Received(server), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The refused attempt made no call, and the retry carried all six events in one batch.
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
    // Only 60 of the 120 seconds have passed on the test's clock, so the first attempt is still
    // the only one.
    EXPECT_EQ(server.UploadAttempts(), 1);
    // One-second frames cover the remaining minute in about 60 polls, well inside WaitFor's ten
    // real seconds.
    ASSERT_TRUE(FramesUntil([&] { return outbox.Waiting() == 0; }, 1.0));
    EXPECT_EQ(server.UploadAttempts(), 2);
}

TEST(OutboxTest, AnUploaderGoneWithARequestInFlightHearsNoAnswer) {
    test_support::TemporaryFolder folder;
    test_support::LoopbackServer server;
    // The answer is held for 300 ms and the uploader is destroyed after about 50 ms, so the
    // request is still open at that moment.
    server.SetCollectorDelay(std::chrono::milliseconds(300));
    SqliteOutbox outbox(folder / "events.sqlite", nullptr);
    outbox.Append(Event(1));
    outbox.Flush();
    engine::MainThreadQueue frames;
    // The counter and the queue live outside the block, so both are still valid for whatever a
    // late answer might do.
    int delivered = 0;
    {
        FrameOutboxUploader uploader(outbox, server.Url("/events"), frames, [&] { ++delivered; });
        uploader.SetSendingAllowed(true);
        uploader.Tick(1.0);
        // The collector holds its answer back; the uploader goes meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Runs anything the request may have queued, now that the uploader is gone: it must neither
    // call back nor remove the event.
    frames.Drain();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(outbox.Waiting(), 1u) << "an answer nobody heard removes nothing";
}

}  // namespace
