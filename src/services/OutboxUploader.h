#pragma once
// Sends the outbox to the collector from its own thread: batches of at most
// 100 events as one JSON POST, removed from the outbox only once the collector
// answered 2xx. A failure waits 1 s before the next try, doubling up to 5 min,
// or longer when the collector asks for it with Retry-After (at most a day).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Http.h"

struct sqlite3;

namespace tessaly {

class SqliteOutbox;

class OutboxUploader {
public:
    static constexpr std::size_t kBatchSize = 100;
    static constexpr std::chrono::seconds kFirstBackoff{1};
    static constexpr std::chrono::seconds kLongestBackoff{300};

    OutboxUploader(SqliteOutbox& outbox, std::string collectorUrl);
    // Gives up a request in flight and stops.
    ~OutboxUploader();
    OutboxUploader(const OutboxUploader&) = delete;
    OutboxUploader& operator=(const OutboxUploader&) = delete;

    // Whether sending is allowed now (a network, and the player's consent); set from the frame thread.
    void SetSendingAllowed(bool allowed);
    // Batches the collector has accepted, and failed attempts, since the start.
    std::size_t BatchesSent() const { return batchesSent_.load(); }
    std::size_t Failures() const { return failures_.load(); }

private:
    void Loop();
    // Sends the oldest batch; false when it failed. `empty` tells that nothing was waiting.
    bool SendOneBatch(bool& empty);
    void Wake();

    SqliteOutbox& outbox_;
    std::string collectorUrl_;
    sqlite3* database_ = nullptr;
    // The collector's answer to the last batch sent (the uploader's thread only); its Retry-After counts.
    engine::HttpResponse lastAnswer_;

    std::mutex lock_;
    std::condition_variable wake_;
    bool woken_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> allowed_{false};
    std::atomic<std::size_t> batchesSent_{0};
    std::atomic<std::size_t> failures_{0};
    std::thread thread_;
};

}  // namespace tessaly
