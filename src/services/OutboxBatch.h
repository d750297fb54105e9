#pragma once
// The collector's side of the outbox file: the oldest events read as one
// batch, and a delivered batch removed. Shared by both uploaders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace tessaly {

struct OutboxBatch {
    std::vector<std::int64_t> ids;
    std::string body;  // {"events":[...]}, the events' own JSON texts in order
};

// The oldest `limit` events; no ids when nothing waits.
OutboxBatch ReadOldestBatch(sqlite3* database, std::size_t limit);
// Removes the events of a batch the collector accepted, in one transaction.
void RemoveDelivered(sqlite3* database, const std::vector<std::int64_t>& ids);

}  // namespace tessaly
