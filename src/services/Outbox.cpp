/*
 * Holds events until they are delivered, either in a capped list in memory or in an SQLite table.
 * In SqliteOutbox, Append queues an event in pending_, and the writer thread takes the whole queue
 * and has Store write it in one transaction, trimming the oldest rows beyond the capacity. Where
 * no thread can start, Append calls Store directly. lock_ guards the queue, the flags and the
 * listener, and is released during disk work so that Append does not wait for it.
 */
#include "services/Outbox.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tessaly {

void MemoryOutbox::Append(std::string event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(std::move(event));
    // Drops from the front, so the newest kCapacity events remain.
    if (events_.size() > kCapacity) events_.erase(events_.begin(), events_.end() - kCapacity);
}

std::size_t MemoryOutbox::Waiting() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_.size();
}

std::vector<std::string> MemoryOutbox::Events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
}

SqliteOutbox::SqliteOutbox(const std::filesystem::path& file, Warn warn, std::size_t capacity)
    : file_(file), warn_(std::move(warn)), capacity_(capacity) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message is copied before the close, as it belongs to the handle. SQLite leaves the
        // handle null when it could not allocate one.
        const std::string why = database_ ? sqlite3_errmsg(database_) : "out of memory";
        sqlite3_close(database_);
        database_ = nullptr;
        throw std::runtime_error("cannot open the event outbox \"" + file.string() + "\": " + why);
    }
    sqlite3_busy_timeout(database_, 5000);
    try {
        // With a write-ahead log, another connection, such as the uploader's, can read while this
        // one writes.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        // AUTOINCREMENT does not reuse ids, so id order is age order, and an id held by a sender
        // cannot come to mean a newer event.
        Execute("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(database_);
        database_ = nullptr;
        throw;
    }
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(database_, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
    // Events left from an earlier run count as waiting from the start.
    if (count && sqlite3_step(count) == SQLITE_ROW) waiting_ = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    try {
        writer_ = std::thread([this] { WriterLoop(); });
    } catch (const std::system_error&) {
        // No threads here (a page): Append stores each event itself.
    }
}

SqliteOutbox::~SqliteOutbox() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The writer empties the queue before it returns, so the join must come before the database
    // closes.
    if (writer_.joinable()) writer_.join();
    sqlite3_close(database_);
}

void SqliteOutbox::Append(std::string event) {
    if (!writer_.joinable()) {
        Store({std::move(event)});
        std::function<void()> listener;
        {
            std::lock_guard<std::mutex> guard(lock_);
            listener = storedListener_;
        }
        if (listener) listener();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        pending_.push_back(std::move(event));
        // Should the disk fall far behind, memory holds no more than the file would.
        if (pending_.size() > capacity_) {
            // One event leaves as one enters, so waiting_ stays the same in this branch.
            pending_.erase(pending_.begin());
            ++droppedWhilePending_;
        } else {
            ++waiting_;
        }
    }
    wake_.notify_one();
}

void SqliteOutbox::Flush() {
    // Waits at most 5 s and does not report whether the queue was emptied. Without a writer thread
    // the queue is empty, so it returns at once.
    std::unique_lock<std::mutex> guard(lock_);
    stored_.wait_for(guard, std::chrono::seconds(5), [this] { return pending_.empty() && !writing_; });
}

void SqliteOutbox::Delivered(std::size_t count) {
    std::size_t now = waiting_.load();
    // A failed exchange reloads now, so a count changed by another thread is not overwritten. The
    // result stops at zero: 3 waiting and 5 delivered gives 0.
    while (!waiting_.compare_exchange_weak(now, now >= count ? now - count : 0)) {}
}

void SqliteOutbox::SetStoredListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> guard(lock_);
    storedListener_ = std::move(listener);
}

void SqliteOutbox::WriterLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !pending_.empty(); });
        // Stopping ends the loop only once the queue is empty, so events appended before shutdown
        // are still stored.
        if (pending_.empty() && stopping_) return;
        std::vector<std::string> batch;
        batch.swap(pending_);
        // The swap has emptied pending_, so this flag is what keeps Flush waiting until the batch
        // is written.
        writing_ = true;
        guard.unlock();
        Store(batch);
        guard.lock();
        writing_ = false;
        // Runs with lock_ held, so the listener must not call Append, Flush or SetStoredListener,
        // which take the same lock.
        if (storedListener_) storedListener_();
        stored_.notify_all();
    }
}

void SqliteOutbox::Store(const std::vector<std::string>& events) {
    // One transaction for the batch means one commit rather than one per event.
    sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database_, "INSERT INTO events (body) VALUES (?)", -1, &insert, nullptr);
    for (const std::string& event : events) {
        // SQLITE_STATIC makes SQLite use the string in place without copying; it stays alive
        // through the step below.
        sqlite3_bind_text(insert, 1, event.data(), static_cast<int>(event.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(database_, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
    std::int64_t stored = 0;
    if (sqlite3_step(count) == SQLITE_ROW) stored = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    // The count includes the rows just inserted. With a capacity of 100, 98 old rows and 5 new
    // ones make 103, so the 3 lowest ids are deleted.
    const std::int64_t excess = stored - static_cast<std::int64_t>(capacity_);
    if (excess > 0) {
        sqlite3_stmt* drop = nullptr;
        sqlite3_prepare_v2(database_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)", -1,
                           &drop, nullptr);
        sqlite3_bind_int64(drop, 1, excess);
        sqlite3_step(drop);
        sqlite3_finalize(drop);
        stored = static_cast<std::int64_t>(capacity_);
    }
    if (sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The error text is read before the rollback, which would replace it.
        if (warn_) warn_(std::string("The event outbox could not store events: ") + sqlite3_errmsg(database_));
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Events queued while this batch was being written are not in the table yet, so they are
        // added to the row count.
        waiting_ = static_cast<std::size_t>(stored) + pending_.size();
    }
    std::size_t dropped = excess > 0 ? static_cast<std::size_t>(excess) : 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Taking the counter and resetting it in one step under the lock reports each event
        // dropped from the queue once.
        dropped += std::exchange(droppedWhilePending_, 0);
    }
    if (dropped > 0 && warn_) {
        warn_("The event outbox is full: dropped the " + std::to_string(dropped) + " oldest events");
    }
}

void SqliteOutbox::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(database_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied before being freed and then thrown.
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("the event outbox \"" + file_.string() + "\": " + why);
    }
}

}  // namespace tessaly
