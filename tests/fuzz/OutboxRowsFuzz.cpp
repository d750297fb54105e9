// Any rows in the event outbox's file, as a damaged or edited file holds
// them: every batch read for sending is one JSON document holding exactly
// the rows that could be sent, every row read is either in it or set aside,
// and removing both empties the table, oldest first, without a crash.
//
// The input is a batch size (one byte), then rows, each a kind (text, blob,
// NULL, integer, real: one byte), a length (two bytes) and that many bytes.

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "services/OutboxRows.h"

namespace {

// The outbox's table, with the body free to hold NULL as well.
constexpr const char* kTable = "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT)";

// Reads the input's rows into the table; gives how many there are.
std::size_t InsertRows(sqlite3* database, const std::uint8_t* data, std::size_t size) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO events (body) VALUES (?1)", -1, &insert, nullptr);
    std::size_t rows = 0;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t kind = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const auto* bytes = reinterpret_cast<const char*>(data + at + 3);
        at += 3 + length;
        const std::string text(bytes, length);
        switch (kind % 5) {
            case 0: sqlite3_bind_text64(insert, 1, bytes, length, SQLITE_TRANSIENT, SQLITE_UTF8); break;
            case 1: sqlite3_bind_blob64(insert, 1, bytes, length, SQLITE_TRANSIENT); break;
            case 2: sqlite3_bind_null(insert, 1); break;
            case 3: sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(std::hash<std::string>{}(text))); break;
            default: sqlite3_bind_double(insert, 1, static_cast<double>(length) / 7.0); break;
        }
        FUZZ_CHECK(sqlite3_step(insert) == SQLITE_DONE, "a row goes in");
        sqlite3_reset(insert);
        ++rows;
    }
    sqlite3_finalize(insert);
    return rows;
}

std::int64_t CountRows(sqlite3* database) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(database, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
    sqlite3_step(count);
    const std::int64_t rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return rows;
}

// One batch read, checked, and removed; gives how many rows it took.
std::size_t TakeBatch(sqlite3* database, std::size_t limit, std::int64_t& lastId) {
    tessaly::OutboxBatch batch;
    std::string error;
    FUZZ_CHECK(tessaly::ReadOutboxBatch(database, limit, batch, error), "the table can be read");
    const std::size_t taken = batch.rows.size() + batch.unsendable.size();
    FUZZ_CHECK(taken <= limit, "a batch holds no more than its limit");
    FUZZ_CHECK(batch.rows.empty() == batch.body.empty(), "a body is written exactly when a row can be sent");
    if (!batch.rows.empty()) {
        const nlohmann::json body = nlohmann::json::parse(batch.body, nullptr, false);
        FUZZ_CHECK(body.is_object() && body.size() == 1 && body.contains("events"), "the body is one JSON object");
        const nlohmann::json& events = body["events"];
        FUZZ_CHECK(events.is_array() && events.size() == batch.rows.size(), "the body holds every sendable row");
        for (const auto& event : events) FUZZ_CHECK(event.is_object(), "every event sent is a JSON object");
    }
    std::vector<std::int64_t> ids = batch.rows;
    for (const tessaly::UnsendableRow& row : batch.unsendable) {
        FUZZ_CHECK(!row.why.empty(), "a row set aside says why");
        ids.push_back(row.id);
    }
    std::sort(ids.begin(), ids.end());
    FUZZ_CHECK(std::adjacent_find(ids.begin(), ids.end()) == ids.end(), "no row is read twice");
    FUZZ_CHECK(ids.empty() || ids.front() > lastId, "the oldest rows come first");
    if (!ids.empty()) lastId = ids.back();
    FUZZ_CHECK(tessaly::RemoveOutboxRows(database, batch.rows, error), "sent rows can be removed");
    std::vector<std::int64_t> unsendable;
    for (const tessaly::UnsendableRow& row : batch.unsendable) unsendable.push_back(row.id);
    FUZZ_CHECK(tessaly::RemoveOutboxRows(database, unsendable, error), "rows set aside can be removed");
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    sqlite3* database = nullptr;
    FUZZ_CHECK(sqlite3_open(":memory:", &database) == SQLITE_OK, "an in-memory file opens");
    sqlite3_exec(database, kTable, nullptr, nullptr, nullptr);
    const std::size_t limit = 1 + data[0] % 100;
    const std::size_t inserted = InsertRows(database, data + 1, size - 1);
    std::size_t taken = 0;
    std::int64_t lastId = 0;
    while (CountRows(database) > 0) {
        const std::size_t batch = TakeBatch(database, limit, lastId);
        FUZZ_CHECK(batch == std::min<std::size_t>(limit, inserted - taken),
                   "a batch takes the oldest rows up to its limit");
        taken += batch;
    }
    FUZZ_CHECK(taken == inserted, "every row is read exactly once");
    sqlite3_close(database);
    return 0;
}
