#pragma once
// The history of solves sorted into the groups players compare: one board
// size in one kind of play (free play, the board of the day, each level
// mode), with the figures of each group.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SolveAverages.h"
#include "core/SolveRecord.h"

namespace tessaly {

// Solves that are compared with each other: the same kind of play on the same board size.
struct SolveGroup {
    std::string kind;   // kSolveKindFree, kSolveKindDaily or kSolveKindLevel
    int levelMode = 0;  // a level's mode (1 to 3); 0 for the other kinds
    int columns = 0;
    int rows = 0;

    // Free play first, then the board of the day, then the level modes; small boards first.
    std::strong_ordering operator<=>(const SolveGroup& other) const;
    bool operator==(const SolveGroup&) const = default;
};

// The group a solve is counted in.
SolveGroup GroupOf(const SolveRecord& solve);
// "4×4", or "4×3" for four columns of three rows.
std::string SizeText(int columns, int rows);

// A time that beat every earlier one of its group.
struct PersonalBest {
    std::size_t solve = 0;  // its place in the group, oldest first
    std::int64_t timeMs = 0;
    std::int64_t finishedAtMs = 0;
    bool operator==(const PersonalBest&) const = default;
};

// What the statistics screen shows of one group.
struct GroupFigures {
    int solves = 0;
    SolveAverages averages;
    std::int64_t totalTimeMs = 0;  // every solve's clock added up
    // Each new best time, oldest first; the last is the best single.
    std::vector<PersonalBest> personalBests;
    bool operator==(const GroupFigures&) const = default;
};

// The best times as they fell, in a list of times oldest first.
std::vector<PersonalBest> PersonalBestsOf(const std::vector<SolveRecord>& solves);

// A copy of the history, sorted into groups.
class SolveStatistics {
public:
    explicit SolveStatistics(std::vector<SolveRecord> solves);

    // Every group that has a solve, in the order above.
    const std::vector<SolveGroup>& Groups() const { return groups_; }
    // The group's solves, oldest first.
    std::vector<SolveRecord> SolvesOf(const SolveGroup& group) const;
    GroupFigures FiguresOf(const SolveGroup& group) const;
    // Every solve, oldest first.
    const std::vector<SolveRecord>& All() const { return solves_; }

private:
    std::vector<SolveRecord> solves_;
    std::vector<SolveGroup> groups_;
};

}  // namespace tessaly
