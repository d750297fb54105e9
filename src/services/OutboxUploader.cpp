/*
 * Posts stored events to the collector from a background thread with its own connection to the
 * outbox's file. The loop sends batch after batch until the table is empty, then sleeps until
 * Wake; a failed batch stays stored and is read again after a pause. Nothing is sent before
 * SetSendingAllowed(true). The outbox must outlive the uploader, whose destructor still calls it.
 */
#include "services/OutboxUploader.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/Http.h"
#include "services/CollectorAnswer.h"
#include "services/Outbox.h"
#include "services/OutboxBatch.h"

namespace tessaly {

OutboxUploader::OutboxUploader(SqliteOutbox& outbox, std::string collectorUrl)
    : outbox_(outbox), collectorUrl_(std::move(collectorUrl)) {
    if (sqlite3_open_v2(outbox.File().c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // A failed open can still hand back a connection, which has to be closed.
        sqlite3_close(database_);
        database_ = nullptr;
        return;  // nothing to send from; the events stay for the next run
    }
    sqlite3_busy_timeout(database_, 5000);
    outbox_.SetStoredListener([this] { Wake(); });
    thread_ = std::thread([this] { Loop(); });
}

OutboxUploader::~OutboxUploader() {
    outbox_.SetStoredListener(nullptr);
    // Set before Wake so that either wait in Loop finds it true; a request in flight watches the
    // same flag. The connection closes only after the join, because the thread uses it.
    stopping_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(database_);
}

void OutboxUploader::SetSendingAllowed(bool allowed) {
    // Only a change from false to true wakes the loop.
    if (allowed_.exchange(allowed) != allowed && allowed) Wake();
}

void OutboxUploader::Wake() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock, so a wake cannot slip between the loop's check and its sleep.
        woken_ = true;
    }
    wake_.notify_all();
}

void OutboxUploader::Loop() {
    enum class Next { SendMore, Idle, BackOff };
    std::chrono::milliseconds backoff = kFirstBackoff;
    while (!stopping_) {
        Next next = Next::Idle;
        if (allowed_) {
            bool empty = false;
            next = !SendOneBatch(empty) ? Next::BackOff : empty ? Next::Idle : Next::SendMore;
        }
        if (next != Next::BackOff) backoff = kFirstBackoff;
        if (next == Next::SendMore) continue;
        std::unique_lock<std::mutex> guard(lock_);
        if (next == Next::BackOff) {
            ++failures_;
            // New events do not cut a backoff short; only quitting does.
            wake_.wait_for(guard, WaitBeforeRetry(lastAnswer_, backoff), [this] { return stopping_.load(); });
            // Repeated failures give 1, 2, 4 and so on to 256, then 300 seconds.
            backoff = std::min<std::chrono::milliseconds>(backoff * 2, kLongestBackoff);
        } else {
            wake_.wait(guard, [this] { return stopping_ || woken_; });
        }
        // A wake that came during a send ends the idle wait at once, costing at most one extra
        // read.
        woken_ = false;
    }
}

bool OutboxUploader::SendOneBatch(bool& empty) {
    lastAnswer_ = {};
    OutboxBatch batch = ReadOldestBatch(database_, kBatchSize);
    empty = batch.ids.empty();
    if (empty) return true;

    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = collectorUrl_;
    request.body = std::move(batch.body);
    request.headers = {"Content-Type: application/json"};
    request.cancel = &stopping_;
    lastAnswer_ = engine::SendHttpRequest(request);
    if (!CollectorTookBatch(lastAnswer_)) return false;

    RemoveDelivered(database_, batch.ids);
    outbox_.Delivered(batch.ids.size());
    ++batchesSent_;
    return true;
}

}  // namespace tessaly
