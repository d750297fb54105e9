#include "services/Outbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/MoveAside.h"

namespace tessaly {

void MemoryOutbox::Append(std::string event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(std::move(event));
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

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)";
constexpr const char* kCountRows = "SELECT COUNT(*) FROM events";

// Whether an open failure means the file is not an outbox at all (so it is kept aside and a new one made),
// rather than a folder or disk that cannot be used.
bool IsForeignFile(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The shape of the events table, as `PRAGMA table_info` gives it: names, declared types and keys.
std::string TableShape(sqlite3* database) {
    sqlite3_stmt* info = nullptr;
    std::string shape;
    if (sqlite3_prepare_v2(database, "PRAGMA table_info(events)", -1, &info, nullptr) == SQLITE_OK) {
        while (sqlite3_step(info) == SQLITE_ROW) {
            for (const int column : {1, 2, 3, 5}) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(info, column));
                shape += text ? text : "";
                shape += ' ';
            }
            shape += ';';
        }
    }
    sqlite3_finalize(info);
    return shape;
}

// The table the game makes: an integer key and a text body that cannot be NULL.
constexpr const char* kOwnShape = "id INTEGER 0 1 ;body TEXT 1 0 ;";

}  // namespace

// Why the open file cannot serve as the outbox, as an SQLite result code and
// a reason; SQLITE_OK when it can.
struct SqliteOutbox::OpenResult {
    int code = SQLITE_OK;
    std::string why;
};

SqliteOutbox::SqliteOutbox(const std::filesystem::path& file, Warn warn, std::size_t capacity)
    : file_(file), warn_(std::move(warn)), capacity_(capacity) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    OpenResult opened = Open();
    if (opened.code != SQLITE_OK && IsForeignFile(opened.code)) {
        // Not an outbox of ours: keep it for whoever wants it back and start a new one.
        Close();
        std::string error;
        const std::optional<std::filesystem::path> kept = engine::MoveAside(file_, error);
        if (!kept) {
            throw std::runtime_error("the event outbox \"" + file_.string() + "\" " + opened.why +
                                     " and cannot be moved aside: " + error);
        }
        Report("The event outbox \"" + file_.string() + "\" " + opened.why + "; it is kept as \"" + kept->string() +
               "\" and a new one is started");
        opened = Open();
    }
    if (opened.code != SQLITE_OK) {
        Close();
        throw std::runtime_error("cannot open the event outbox \"" + file_.string() + "\": " + opened.why);
    }
    try {
        writer_ = std::thread([this] { WriterLoop(); });
    } catch (const std::system_error&) {
        // No threads here (a page): Append stores each event itself.
    }
}

SqliteOutbox::OpenResult SqliteOutbox::Open() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int result = sqlite3_open_v2(file_.c_str(), &database_, flags, nullptr);
    if (result != SQLITE_OK) return {result, database_ ? sqlite3_errmsg(database_) : "out of memory"};
    sqlite3_busy_timeout(database_, 5000);
    // Read before anything is written, so that a file which is not ours is kept as it was.
    result = sqlite3_exec(database_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return {sqlite3_extended_errcode(database_), sqlite3_errmsg(database_)};
    const std::string shape = TableShape(database_);
    if (!shape.empty() && shape != kOwnShape) return {SQLITE_NOTADB, "holds an events table of another shape"};
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
        result = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) return {sqlite3_extended_errcode(database_), sqlite3_errmsg(database_)};
    }
    sqlite3_stmt* count = nullptr;
    result = sqlite3_prepare_v2(database_, kCountRows, -1, &count, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(count);
    if (result == SQLITE_ROW) waiting_ = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    if (result != SQLITE_ROW) return {sqlite3_extended_errcode(database_), sqlite3_errmsg(database_)};
    return {};
}

void SqliteOutbox::Close() {
    sqlite3_close(database_);
    database_ = nullptr;
}

void SqliteOutbox::Report(const std::string& line) const {
    if (warn_) warn_(line);
}

SqliteOutbox::~SqliteOutbox() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    Close();
}

void SqliteOutbox::Append(std::string event) {
    if (!writer_.joinable()) {
        ++waiting_;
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
            pending_.erase(pending_.begin());
            ++droppedWhilePending_;
        } else {
            ++waiting_;
        }
    }
    wake_.notify_one();
}

void SqliteOutbox::Flush() {
    std::unique_lock<std::mutex> guard(lock_);
    stored_.wait_for(guard, std::chrono::seconds(5), [this] { return pending_.empty() && !writing_; });
}

void SqliteOutbox::Delivered(std::size_t count) {
    std::size_t now = waiting_.load();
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
        if (pending_.empty() && stopping_) return;
        std::vector<std::string> batch;
        batch.swap(pending_);
        writing_ = true;
        guard.unlock();
        Store(batch);
        guard.lock();
        writing_ = false;
        if (storedListener_) storedListener_();
        stored_.notify_all();
    }
}

void SqliteOutbox::Store(const std::vector<std::string>& events) {
    std::string error;
    const std::optional<std::size_t> dropped = StoreAll(events, error);
    if (!dropped) {
        if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        // They were counted when appended; they never reached the file.
        Delivered(events.size());
        Report("The event outbox could not store " + std::to_string(events.size()) + " events (" + error +
               "); they are lost");
        return;
    }
    std::size_t total = *dropped;
    {
        std::lock_guard<std::mutex> guard(lock_);
        total += std::exchange(droppedWhilePending_, 0);
    }
    Delivered(*dropped);
    if (total > 0) Report("The event outbox is full: dropped the " + std::to_string(total) + " oldest events");
}

std::optional<std::size_t> SqliteOutbox::StoreAll(const std::vector<std::string>& events, std::string& error) {
    const auto failed = [&] {
        error = sqlite3_errmsg(database_);
        return std::nullopt;
    };
    // IMMEDIATE holds the write lock for the whole batch, so the count below is not raced by the uploader.
    if (sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(database_, "INSERT INTO events (body) VALUES (?)", -1, &insert, nullptr) != SQLITE_OK) {
        return failed();
    }
    bool inserted = true;
    for (const std::string& event : events) {
        sqlite3_bind_text64(insert, 1, event.data(), event.size(), SQLITE_STATIC, SQLITE_UTF8);
        inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        if (!inserted) break;
    }
    sqlite3_finalize(insert);
    if (!inserted) return failed();

    sqlite3_stmt* count = nullptr;
    std::int64_t stored = -1;
    if (sqlite3_prepare_v2(database_, kCountRows, -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        stored = sqlite3_column_int64(count, 0);
    }
    sqlite3_finalize(count);
    if (stored < 0) return failed();
    const std::int64_t excess = std::max<std::int64_t>(0, stored - static_cast<std::int64_t>(capacity_));
    if (excess > 0) {
        sqlite3_stmt* drop = nullptr;
        bool droppedOldest =
            sqlite3_prepare_v2(database_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)",
                               -1, &drop, nullptr) == SQLITE_OK;
        if (droppedOldest) {
            sqlite3_bind_int64(drop, 1, excess);
            droppedOldest = sqlite3_step(drop) == SQLITE_DONE;
        }
        sqlite3_finalize(drop);
        if (!droppedOldest) return failed();
    }
    if (sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    return static_cast<std::size_t>(excess);
}

}  // namespace tessaly
