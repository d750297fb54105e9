#pragma once
// The outbox's stored rows as the uploader reads and removes them. The file
// may have been damaged or edited, so every row is checked on its way out: a
// batch is written by the JSON library from events that parsed, never pasted
// together from stored text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace tessaly {

// A stored row that can never be sent, and why.
struct UnsendableRow {
    std::int64_t id = 0;
    std::string why;
};

// The oldest stored events, ready to post.
struct OutboxBatch {
    std::string body;                       // {"events":[...]}; empty when no row could be sent
    std::vector<std::int64_t> rows;         // the rows in the body, removed once the collector has them
    std::vector<UnsendableRow> unsendable;  // rows read that can never be sent (not a JSON object, too large, too deep)

    // Whether any row was read at all.
    bool Empty() const { return rows.empty() && unsendable.empty(); }
};

// The longest and the most deeply nested event the game writes, with room to spare.
inline constexpr std::size_t kLargestStoredEvent = 64 * 1024;
inline constexpr int kDeepestStoredEvent = 16;

// Reads up to `limit` of the oldest rows of the events table. False, with
// `error` saying why, when the table cannot be read.
bool ReadOutboxBatch(sqlite3* database, std::size_t limit, OutboxBatch& batch, std::string& error);

// Removes the rows in one transaction. False, with `error` saying why and no
// row removed, when any step fails.
bool RemoveOutboxRows(sqlite3* database, const std::vector<std::int64_t>& rows, std::string& error);

// Removes the rows of a batch that can never be sent, telling `report` of
// each (its id and why); false (also told) when they could not be removed.
bool RemoveUnsendable(sqlite3* database, const OutboxBatch& batch,
                      const std::function<void(const std::string&)>& report);

}  // namespace tessaly
