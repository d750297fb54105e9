/*
 * Sorts a copy of the solve history into comparable groups and works out the figures of each.
 * GroupOf decides where a solve belongs; the constructor uses it to list the distinct groups, and
 * SolvesOf applies it again to pick out one group's solves. FiguresOf builds on SolvesOf, whose
 * results keep the history's order, which both the recent averages and the personal bests depend
 * on.
 */
#include "core/SolveStatistics.h"

#include <algorithm>
#include <charconv>

namespace tessaly {

namespace {

// Free play, then the board of the day, then levels; an unknown kind after them all.
int KindRank(const std::string& kind) {
    if (kind == kSolveKindFree) return 0;
    if (kind == kSolveKindDaily) return 1;
    if (kind == kSolveKindLevel) return 2;
    return 3;
}

// The mode of a level's "mode:index", or the mode its tiles show when that does not read.
int LevelModeOf(const SolveRecord& solve) {
    int mode = 0;
    const std::string& level = solve.level;
    // Parsing stops at the first character that is not a digit, so "2:7" gives 2. Empty text or a
    // mode outside 1 to 3 falls through to the tile mode.
    auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), mode);
    if (error == std::errc{} && end != level.data() && mode >= 1 && mode <= 3) return mode;
    // Tile modes count from 0 and level modes from 1, hence the added one; the clamp keeps a stray
    // value within 1 to 3.
    return std::clamp(solve.tileMode + 1, 1, 3);
}

}  // namespace

std::strong_ordering SolveGroup::operator<=>(const SolveGroup& other) const {
    if (auto order = KindRank(kind) <=> KindRank(other.kind); order != 0) return order;
    // Unknown kinds all share rank 3, so the names themselves must separate them. Without this,
    // different groups could compare as equivalent while == tells them apart.
    if (auto order = kind.compare(other.kind) <=> 0; order != 0) return order;
    if (auto order = levelMode <=> other.levelMode; order != 0) return order;
    // Sizes go by number of cells first, then by columns: 3×4 and 4×3 both have 12 cells, and 3×4
    // comes first.
    if (auto order = columns * rows <=> other.columns * other.rows; order != 0) return order;
    if (auto order = columns <=> other.columns; order != 0) return order;
    return rows <=> other.rows;
}

SolveGroup GroupOf(const SolveRecord& solve) {
    const int levelMode = solve.kind == kSolveKindLevel ? LevelModeOf(solve) : 0;
    return {solve.kind, levelMode, solve.columns, solve.rows};
}

std::string SizeText(int columns, int rows) { return std::to_string(columns) + "\u00D7" + std::to_string(rows); }

std::vector<PersonalBest> PersonalBestsOf(const std::vector<SolveRecord>& solves) {
    std::vector<PersonalBest> bests;
    for (std::size_t i = 0; i < solves.size(); ++i) {
        // A tie with the best is no new best.
        if (bests.empty() || solves[i].timeMs < bests.back().timeMs) {
            // The index counts within the list passed in. Times of 12000, 13000, 11000 and 11000
            // yield entries for indexes 0 and 2.
            bests.push_back({i, solves[i].timeMs, solves[i].finishedAtMs});
        }
    }
    return bests;
}

SolveStatistics::SolveStatistics(std::vector<SolveRecord> solves) : solves_(std::move(solves)) {
    for (const SolveRecord& solve : solves_) groups_.push_back(GroupOf(solve));
    std::sort(groups_.begin(), groups_.end());
    // unique removes only neighbouring duplicates, so the sort has to come first.
    groups_.erase(std::unique(groups_.begin(), groups_.end()), groups_.end());
}

std::vector<SolveRecord> SolveStatistics::SolvesOf(const SolveGroup& group) const {
    std::vector<SolveRecord> solves;
    std::copy_if(solves_.begin(), solves_.end(), std::back_inserter(solves),
                 [&group](const SolveRecord& solve) { return GroupOf(solve) == group; });
    return solves;
}

// A group without solves gives zero counts, no averages and no personal bests.
GroupFigures SolveStatistics::FiguresOf(const SolveGroup& group) const {
    const std::vector<SolveRecord> solves = SolvesOf(group);
    GroupFigures figures;
    figures.solves = static_cast<int>(solves.size());
    std::vector<std::int64_t> times;
    for (const SolveRecord& solve : solves) {
        times.push_back(solve.timeMs);
        figures.totalTimeMs += solve.timeMs;
    }
    figures.averages = AveragesOf(times);
    figures.personalBests = PersonalBestsOf(solves);
    return figures;
}

}  // namespace tessaly
