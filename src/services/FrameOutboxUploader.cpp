/*
 * Carries stored events from the outbox's database to the collector, driven by frames. Tick reads
 * the oldest batch and posts it; Answered then either removes those rows or sets the time of the
 * next try. Between the two, sending_ stays true, so a batch is not read and sent a second time
 * while its answer is pending.
 */
#include "services/FrameOutboxUploader.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "services/CollectorAnswer.h"
#include "services/Outbox.h"
#include "services/OutboxBatch.h"

namespace tessaly {

FrameOutboxUploader::FrameOutboxUploader(SqliteOutbox& outbox, std::string collectorUrl,
                                         engine::MainThreadQueue& frameThread, std::function<void()> delivered)
    : outbox_(outbox), collectorUrl_(std::move(collectorUrl)), delivered_(std::move(delivered)), http_(frameThread) {
    if (sqlite3_open_v2(outbox.File().c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle must be closed
        // too.
        sqlite3_close(database_);
        database_ = nullptr;  // nothing to send from; the events stay for the next run
        return;
    }
    sqlite3_busy_timeout(database_, 5000);
}

FrameOutboxUploader::~FrameOutboxUploader() { sqlite3_close(database_); }

void FrameOutboxUploader::Tick(double now) {
    now_ = now;
    if (!database_ || !allowed_ || sending_ || now < nextTry_ || outbox_.Waiting() == 0) return;
    OutboxBatch batch = ReadOldestBatch(database_, OutboxUploader::kBatchSize);
    if (batch.ids.empty()) return;
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = collectorUrl_;
    request.body = std::move(batch.body);
    request.headers = {"Content-Type: application/json"};
    sending_ = true;
    // The client answers on the frame thread, and never once it (and so this uploader) is gone.
    http_.Send(std::move(request),
               [this, ids = std::move(batch.ids)](const engine::HttpResponse& response) { Answered(response, ids); });
}

void FrameOutboxUploader::Answered(const engine::HttpResponse& response, const std::vector<std::int64_t>& ids) {
    sending_ = false;
    if (!CollectorTookBatch(response)) {
        ++failures_;
        const auto backoff = std::chrono::duration<double>(backoffSeconds_);
        const auto wait = WaitBeforeRetry(response, std::chrono::duration_cast<std::chrono::milliseconds>(backoff));
        // The wait counts from the latest Tick, the only clock this class sees.
        nextTry_ = now_ + std::chrono::duration<double>(wait).count();
        // Doubled only after use, so with 1 s first and a 300 s cap the waits run 1, 2, 4 and so
        // on to 256, then 300.
        backoffSeconds_ = std::min(backoffSeconds_ * 2.0, static_cast<double>(OutboxUploader::kLongestBackoff.count()));
        return;
    }
    backoffSeconds_ = static_cast<double>(OutboxUploader::kFirstBackoff.count());
    // The ids were captured at sending, so events stored since then stay in the table.
    RemoveDelivered(database_, ids);
    outbox_.Delivered(ids.size());
    ++batchesSent_;
    if (delivered_) delivered_();
}

}  // namespace tessaly
