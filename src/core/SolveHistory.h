#pragma once
// Every solve the player has finished, kept as rows of the "solves" table of
// the preference store: added inside the win's own transaction, read back for
// the averages, the statistics and the replays.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SolveRecord.h"
#include "engine/PreferenceStore.h"
#include "engine/Signal.h"

namespace tessaly {

class SolveHistory {
public:
    static constexpr const char* kTable = "solves";
    // The longest solve a row may hold (thirty days), and the last moment of a win (the end
    // of the year 9999): rows beyond them are damaged, and their sums would overflow.
    static constexpr std::int64_t kLongestSolveMs = 30LL * 24 * 3600 * 1000;
    static constexpr std::int64_t kLastWinMs = 253402300799999LL;

    explicit SolveHistory(engine::PreferenceStore& store) : store_(store) {}

    // Keeps the solve; inside an open PreferenceTransaction it is saved with the rest of it.
    void Add(const SolveRecord& solve);
    // Every solve, oldest first; a row that cannot be read back is left out.
    std::vector<SolveRecord> All() const;
    // The last `count` solves, oldest first.
    std::vector<SolveRecord> Last(std::size_t count) const;
    // The times (ms), oldest first, of the solves of that kind on boards of that size.
    std::vector<std::int64_t> TimesOf(std::string_view kind, int columns, int rows) const;

    // Told after every solve added, for screens that show the history.
    engine::Signal<const SolveRecord&> added;

    // The row the table keeps for a solve, and the solve back from a row (nothing when unreadable).
    static engine::TableRow ToRow(const SolveRecord& solve);
    static std::optional<SolveRecord> FromRow(const engine::TableRow& row);

private:
    engine::PreferenceStore& store_;
};

}  // namespace tessaly
