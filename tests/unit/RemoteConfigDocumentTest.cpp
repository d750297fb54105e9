// Remote-configuration documents of every shape, read through a file://
// address: whatever a server sends, each key answers in its own type, with the
// sent value when its type fits and the default otherwise. And a client that
// goes while its answer waits for the frame thread.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/Engine.h"
#include "services/HttpRemoteConfig.h"
#include "services/RemoteKeys.h"
#include "support/LoopbackServer.h"
#include "support/TemporaryFolder.h"

namespace {

using nlohmann::json;

// A random JSON value of any type, nested a little.
json RandomValue(std::mt19937& random, int depth = 0) {
    // Cases 6 and 7 build containers and are possible only at depth 0 and 1. At depth 2 the range
    // ends at 5, so the recursion always stops, with at most two containers around a plain value.
    switch (std::uniform_int_distribution<int>(0, depth > 1 ? 5 : 7)(random)) {
        case 0: return nullptr;
        // The comparison makes this a JSON boolean; the bare 0 or 1 would be stored as a number.
        case 1: return std::uniform_int_distribution<int>(0, 1)(random) == 1;
        case 2: return std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random);
        // Gives the ten largest unsigned 64-bit values. None of them fits a signed 64-bit integer,
        // so a number key must fall back to its default.
        case 3: return std::numeric_limits<std::uint64_t>::max() - std::uniform_int_distribution<int>(0, 9)(random);
        case 4: return std::uniform_real_distribution<double>(-1e12, 1e12)(random);
        // The length runs from 0 to 12, so an empty text can occur too.
        case 5: return std::string(std::uniform_int_distribution<int>(0, 12)(random), 'x');
        case 6: return json::array({RandomValue(random, depth + 1), RandomValue(random, depth + 1)});
        default: return json{{"inner", RandomValue(random, depth + 1)}};
    }
}

// Drives a fetch and then an activation to their ends, and tells whether both callbacks ran. The
// status passed to the first is ignored, so true does not mean that the fetch succeeded; callers
// check that on their own.
bool Fetch(engine::Engine& engine, tessaly::HttpRemoteConfig& config) {
    bool done = false;
    config.Fetch(std::chrono::seconds(0), [&](tessaly::FetchTaskStatus) { done = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        // The answer is handed over on the frame thread, so frames have to run while waiting.
        // After five seconds the loop gives up and the result is false.
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool active = false;
    config.Activate([&] { active = true; });
    // A single frame must be enough to deliver the activation callback.
    engine.RunFrame();
    return done && active;
}

TEST(RemoteConfigDocumentTest, EveryKeyAnswersInItsTypeWhateverTheDocumentHolds) {
    test_support::TemporaryFolder folder;
    // The fixed seed repeats the same documents on each run with the same standard library.
    std::mt19937 random(20261223);
    engine::EngineParts parts;
    parts.echoLog = false;
    engine::Engine engine(std::move(parts));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        json document = json::object();
        for (const tessaly::RemoteKey& key : tessaly::RemoteKeys()) {
            // Draws 0, 1 or 2 and skips the key on 0, so about one key in three is missing and
            // must answer with its default.
            if (std::uniform_int_distribution<int>(0, 2)(random) > 0) document[key.key] = RandomValue(random);
        }
        const auto file = folder / ("config-" + std::to_string(round) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the client reads it.
        std::ofstream(file) << document.dump();
        // A new client for each round, so a value from an earlier document cannot answer for a key
        // missing in this one.
        tessaly::HttpRemoteConfig config(engine, "file://" + file.string());
        std::map<std::string, tessaly::RemoteValue> defaults;
        // A key without a built-in default uses its initial value. Either must hold the type the
        // key declares, or std::get on the fallback below throws.
        for (const tessaly::RemoteKey& key : tessaly::RemoteKeys())
            defaults[key.key] = key.builtInDefault.value_or(key.initial);
        config.SetDefaults(defaults);
        ASSERT_TRUE(Fetch(engine, config));
        ASSERT_EQ(config.Info().lastFetchStatus, tessaly::LastFetchStatus::Success);
        for (const tessaly::RemoteKey& key : tessaly::RemoteKeys()) {
            const auto sent = document.find(key.key);
            const tessaly::RemoteValue& fallback = defaults.at(key.key);
            switch (key.type) {
                case tessaly::RemoteKeyType::Bool: {
                    const bool fits = sent != document.end() && sent->is_boolean();
                    EXPECT_EQ(config.GetBool(key.key), fits ? sent->get<bool>() : std::get<bool>(fallback)) << key.key;
                    break;
                }
                case tessaly::RemoteKeyType::Number: {
                    // is_number_integer is also true for unsigned values, so those above INT64_MAX
                    // are ruled out separately: 18446744073709551615 gives the default. A real
                    // number does not fit either, even a whole one.
                    const bool fits = sent != document.end() && sent->is_number_integer() &&
                                      !(sent->is_number_unsigned() && sent->get<std::uint64_t>() > INT64_MAX);
                    EXPECT_EQ(config.GetLong(key.key),
                              fits ? sent->get<std::int64_t>() : std::get<std::int64_t>(fallback))
                        << key.key;
                    break;
                }
                case tessaly::RemoteKeyType::Text: {
                    const bool fits = sent != document.end() && sent->is_string();
                    EXPECT_EQ(config.GetString(key.key),
                              fits ? sent->get<std::string>() : std::get<std::string>(fallback))
                        << key.key;
                    break;
                }
            }
        }
    }
}

TEST(RemoteConfigDocumentTest, AClientDestroyedWhileItsAnswerWaitsUndrainedNeverHearsOfIt) {
    test_support::LoopbackServer server;
    server.ServeConfig(200, R"({"display_video_ads": false})");
    engine::EngineParts parts;
    parts.echoLog = false;
    engine::Engine engine(std::move(parts));
    std::size_t undrained = 0;
    for (int round = 1; round <= 20; ++round) {
        // Held by pointer so that the test can choose the moment at which the client is destroyed.
        auto config = std::make_unique<tessaly::HttpRemoteConfig>(engine, server.Url("/config"));
        bool heard = false;
        config->Fetch(std::chrono::seconds(0), [&](tessaly::FetchTaskStatus) { heard = true; });
        // Waiting on the server, not on the worker, lets the client go while the worker may still be
        // finishing with the answer: nothing orders the two but the client's own care.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The server counts requests over the whole test, so round 3 waits for the third one.
        while (server.ConfigRequests() < round && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A counted request does not mean that its answer has arrived. The pause gives the worker
        // time to queue it, without a promise that it has.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        config.reset();
        // Has to be read between the reset and the next frame, because the frame empties the
        // queue.
        undrained += engine.MainThread().Pending();
        // Runs whatever the destroyed client left behind; a callback that still got through would
        // set heard.
        engine.RunFrame();
        EXPECT_FALSE(heard) << "round " << round;
    }
    EXPECT_EQ(server.ConfigRequests(), 20);
    // Timing decides whether an answer is waiting in a given round. At least one of the twenty has
    // to be, or the test would pass without ever meeting its case.
    EXPECT_GT(undrained, 0u) << "no answer was left waiting for the frame thread";
}

}  // namespace
