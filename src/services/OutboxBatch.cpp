/*
 * Joins the oldest rows of the events table into one JSON body for posting, and deletes rows by
 * the ids that came with such a body, so rows stored between the two calls stay.
 */
#include "services/OutboxBatch.h"

#include <sqlite3.h>

namespace tessaly {

OutboxBatch ReadOldestBatch(sqlite3* database, std::size_t limit) {
    OutboxBatch batch;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(database, "SELECT id, body FROM events ORDER BY id LIMIT ?", -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(limit));
    batch.body = "{\"events\":[";
    while (sqlite3_step(select) == SQLITE_ROW) {
        // The ids double as the first-item test: rows {"a":1} and {"b":2} give
        // {"events":[{"a":1},{"b":2}]}, and no rows give {"events":[]}.
        if (!batch.ids.empty()) batch.body += ',';
        batch.ids.push_back(sqlite3_column_int64(select, 0));
        batch.body.append(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                          static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
    }
    sqlite3_finalize(select);
    batch.body += "]}";
    return batch;
}

void RemoveDelivered(sqlite3* database, const std::vector<std::int64_t>& ids) {
    sqlite3_stmt* remove = nullptr;
    sqlite3_prepare_v2(database, "DELETE FROM events WHERE id = ?", -1, &remove, nullptr);
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::int64_t id : ids) {
        sqlite3_bind_int64(remove, 1, id);
        sqlite3_step(remove);
        // A statement that has been stepped must be reset before it takes the next id.
        sqlite3_reset(remove);
    }
    sqlite3_finalize(remove);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace tessaly
