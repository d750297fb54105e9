#pragma once
// Sends the outbox to the collector from the frame thread, for a page, where
// no thread may wait for an answer: the requests go out through an HttpClient
// and the frames check in between. The rules are the desktop uploader's:
// batches of at most 100 events as one JSON POST, one at a time, removed from
// the outbox only once the collector answered 2xx; a failure waits 1 s before
// the next try, doubling up to 5 min (or as long as the collector's Retry-After
// asks), and new events do not cut that short.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/HttpClient.h"
#include "services/OutboxUploader.h"

struct sqlite3;

namespace tessaly {

class SqliteOutbox;

class FrameOutboxUploader {
public:
    // `delivered` hears of every batch the collector took (the page then saves its files).
    FrameOutboxUploader(SqliteOutbox& outbox, std::string collectorUrl, engine::MainThreadQueue& frameThread,
                        std::function<void()> delivered = {});
    // Gives up a request in flight.
    ~FrameOutboxUploader();
    FrameOutboxUploader(const FrameOutboxUploader&) = delete;
    FrameOutboxUploader& operator=(const FrameOutboxUploader&) = delete;

    // Whether sending is allowed now (a network, and the player's consent).
    void SetSendingAllowed(bool allowed) { allowed_ = allowed; }
    // Every frame, with the real time in seconds: sends the oldest batch when one is due.
    void Tick(double now);

    std::size_t BatchesSent() const { return batchesSent_; }
    std::size_t Failures() const { return failures_; }

private:
    void Answered(const engine::HttpResponse& response, const std::vector<std::int64_t>& ids);

    SqliteOutbox& outbox_;
    std::string collectorUrl_;
    std::function<void()> delivered_;
    sqlite3* database_ = nullptr;
    bool allowed_ = false;
    bool sending_ = false;
    double now_ = 0.0;
    double nextTry_ = 0.0;
    double backoffSeconds_ = static_cast<double>(OutboxUploader::kFirstBackoff.count());
    std::size_t batchesSent_ = 0;
    std::size_t failures_ = 0;
    engine::HttpClient http_;  // last: it gives up its request before the rest goes
};

}  // namespace tessaly
