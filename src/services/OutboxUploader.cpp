#include "services/OutboxUploader.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/Http.h"
#include "services/CollectorAnswer.h"
#include "services/Outbox.h"
#include "services/OutboxRows.h"

namespace tessaly {

OutboxUploader::OutboxUploader(SqliteOutbox& outbox, std::string collectorUrl)
    : outbox_(outbox), collectorUrl_(std::move(collectorUrl)) {
    if (sqlite3_open_v2(outbox.File().c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        outbox.Report("The event uploader cannot open \"" + outbox.File().string() + "\" (" +
                      (database_ ? sqlite3_errmsg(database_) : "out of memory") +
                      "); the events stay for the next run");
        sqlite3_close(database_);
        database_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(database_, 5000);
    outbox_.SetStoredListener([this] { Wake(); });
    thread_ = std::thread([this] { Loop(); });
}

OutboxUploader::~OutboxUploader() {
    outbox_.SetStoredListener(nullptr);
    stopping_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(database_);
}

void OutboxUploader::SetSendingAllowed(bool allowed) {
    if (allowed_.exchange(allowed) != allowed && allowed) Wake();
}

void OutboxUploader::Wake() {
    {
        std::lock_guard<std::mutex> guard(lock_);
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
            backoff = std::min<std::chrono::milliseconds>(backoff * 2, kLongestBackoff);
        } else {
            wake_.wait(guard, [this] { return stopping_ || woken_; });
        }
        woken_ = false;
    }
}

bool OutboxUploader::SendOneBatch(bool& empty) {
    lastAnswer_ = {};
    OutboxBatch batch;
    std::string error;
    if (!ReadOutboxBatch(database_, kBatchSize, batch, error)) {
        outbox_.Report("The event outbox could not be read for sending (" + error + "); trying again later");
        return false;
    }
    empty = batch.Empty();
    if (!RemoveUnsendable(database_, batch, [this](const std::string& line) { outbox_.Report(line); })) return false;
    outbox_.Delivered(batch.unsendable.size());
    if (batch.rows.empty()) return true;

    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = collectorUrl_;
    request.body = std::move(batch.body);
    request.headers = {"Content-Type: application/json"};
    request.cancel = &stopping_;
    lastAnswer_ = engine::SendHttpRequest(request);
    if (!CollectorTookBatch(lastAnswer_)) return false;

    // The collector has them; should they stay in the file, they are sent again (it keys events by run and seq).
    if (!RemoveOutboxRows(database_, batch.rows, error)) {
        outbox_.Report("The event outbox could not remove " + std::to_string(batch.rows.size()) + " sent events (" +
                       error + "); they will be sent again");
        return false;
    }
    outbox_.Delivered(batch.rows.size());
    ++batchesSent_;
    return true;
}

}  // namespace tessaly
