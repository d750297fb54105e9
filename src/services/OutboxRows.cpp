/*
 * Reads the oldest stored events as checked JSON and deletes rows by id. ReadOutboxBatch sorts the
 * rows it reads into those that go into the body and those that cannot be sent. The caller deletes
 * the first kind with RemoveOutboxRows once they are delivered, and the second with
 * RemoveUnsendable, which goes through the same delete. Database failures come back as false with
 * SQLite's own message.
 */
#include "services/OutboxRows.h"

#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tessaly {

namespace {

using Json = nlohmann::ordered_json;

// Lets unique_ptr finalize a statement on every return path, the early ones included.
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kSelectOldest = "SELECT id, body FROM events ORDER BY id LIMIT ?1";
constexpr const char* kDeleteRow = "DELETE FROM events WHERE id = ?1";

// SQLite leaves the statement null when preparing fails, so callers test the returned pointer;
// `error` is written only then.
Statement Prepare(sqlite3* database, const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) error = sqlite3_errmsg(database);
    return Statement(statement);
}

bool Execute(sqlite3* database, const char* sql, std::string& error) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(database);
    return false;
}

// The event in column 1 of the current row, or nothing with `why` saying what is wrong with it.
std::optional<Json> StoredEvent(sqlite3_stmt* select, std::string& why) {
    if (sqlite3_column_type(select, 1) != SQLITE_TEXT) {
        why = "its body is not text";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 1));
    // Checked before parsing, so an oversized body costs no parse: 65,536 bytes pass, 65,537 do
    // not.
    if (size > kLargestStoredEvent) {
        why = "its body is " + std::to_string(size) + " bytes, larger than any event";
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const std::string_view body(text ? text : "", text ? size : 0);
    bool tooDeep = false;
    // Sending re-writes every event, and writing recurses: nothing nested deeper than an event is kept.
    const Json::parser_callback_t depthCheck = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepestStoredEvent) tooDeep = true;
        return !tooDeep;
    };
    // The final false turns exceptions off: malformed text gives a discarded value. The depth flag
    // has to be tested first, because the callback's refusal also drops values and would otherwise
    // be reported as text that is not JSON.
    Json event = Json::parse(body.begin(), body.end(), depthCheck, false);
    if (tooDeep) {
        why = "its body is nested deeper than any event";
        return std::nullopt;
    }
    if (!event.is_object()) {
        why = event.is_discarded() ? "its body is not JSON text" : "its body is not a JSON object";
        return std::nullopt;
    }
    return event;
}

}  // namespace

// `limit` counts the rows read, not the events sent: 100 rows with 3 unsendable ones give a body
// of 97 events.
bool ReadOutboxBatch(sqlite3* database, std::size_t limit, OutboxBatch& batch, std::string& error) {
    batch = OutboxBatch{};
    Statement select = Prepare(database, kSelectOldest, error);
    if (!select) return false;
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
    Json events = Json::array();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(select.get(), 0);
        std::string why;
        if (std::optional<Json> event = StoredEvent(select.get(), why)) {
            events.push_back(std::move(*event));
            batch.rows.push_back(id);
        } else {
            batch.unsendable.push_back({id, std::move(why)});
        }
    }
    // The loop also ends on an error, such as a busy or damaged file. What was read so far is then
    // thrown away, so that false never comes with a partial batch.
    if (step != SQLITE_DONE) {
        error = sqlite3_errmsg(database);
        batch = OutboxBatch{};
        return false;
    }
    // With no sendable row the body stays empty, though `unsendable` may still hold rows to
    // remove.
    if (!batch.rows.empty()) batch.body = Json{{"events", std::move(events)}}.dump();
    return true;
}

bool RemoveOutboxRows(sqlite3* database, const std::vector<std::int64_t>& rows, std::string& error) {
    // An empty list succeeds without taking the write lock.
    if (rows.empty()) return true;
    Statement remove = Prepare(database, kDeleteRow, error);
    if (!remove) return false;
    // IMMEDIATE takes the write lock first, so a busy file fails here, before any row is touched.
    if (!Execute(database, "BEGIN IMMEDIATE", error)) return false;
    bool removed = true;
    for (const std::int64_t id : rows) {
        sqlite3_bind_int64(remove.get(), 1, id);
        const int result = sqlite3_step(remove.get());
        // Reset before the result is looked at: the statement is then ready for the next id, and
        // no longer running if a rollback follows.
        sqlite3_reset(remove.get());
        // Deleting an id that is already gone also ends in SQLITE_DONE, so missing or repeated ids
        // do not fail the transaction.
        if (result != SQLITE_DONE) {
            error = sqlite3_errmsg(database);
            removed = false;
            break;
        }
    }
    if (removed && Execute(database, "COMMIT", error)) return true;
    // Some errors make SQLite roll back by itself; autocommit is then on again and there is
    // nothing left to undo. `error` already holds the first failure's message, which the rollback
    // does not touch.
    if (!sqlite3_get_autocommit(database)) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool RemoveUnsendable(sqlite3* database, const OutboxBatch& batch,
                      const std::function<void(const std::string&)>& report) {
    if (batch.unsendable.empty()) return true;
    std::vector<std::int64_t> rows;
    for (const UnsendableRow& row : batch.unsendable) {
        // Each row is reported before the delete is tried, so rows that could not be removed are
        // reported again when they are next read. `report` must hold a function here, as calling
        // an empty one throws.
        report("The event outbox skips stored event " + std::to_string(row.id) + ": " + row.why +
               "; it cannot be sent and is removed");
        rows.push_back(row.id);
    }
    std::string error;
    if (RemoveOutboxRows(database, rows, error)) return true;
    report("The event outbox could not remove the events it cannot send (" + error + ")");
    return false;
}

}  // namespace tessaly
