#pragma once
// The board of the day: one 4 x 4 for each calendar day (UTC), the same for
// every player on every platform because it comes from the date alone. The
// first solve of it is the day's result; later solves are practice.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/Board.h"
#include "core/CalendarDate.h"
#include "core/SolveRecord.h"
#include "solver/BestSolution.h"

namespace tessaly {

class BoardOfTheDay {
public:
    static constexpr int kSide = 4;

    explicit BoardOfTheDay(std::chrono::year_month_day date);
    // The board of the calendar day (UTC) that `now` falls on.
    static BoardOfTheDay On(std::chrono::system_clock::time_point now);

    const std::chrono::year_month_day& Date() const { return date_; }
    // "2027-01-03".
    std::string DateText() const;
    // The scrambled start, a fair scramble from the date's own seed.
    const Board& Start() const { return start_; }

    // The day's result among the solves (oldest first): the first solve of this
    // board played as the board of the day; nothing while it has not been solved.
    std::optional<SolveRecord> ResultIn(std::span<const SolveRecord> solves) const;
    // How many solves of this board came after the result.
    int PracticeCountIn(std::span<const SolveRecord> solves) const;

    // The seed the date gives: the date's text hashed (FNV-1a), the same on every platform.
    static std::uint32_t SeedOf(std::chrono::year_month_day date);

private:
    bool IsSolveOfThisBoard(const SolveRecord& solve) const;

    std::chrono::year_month_day date_;
    Board start_;
    std::string startText_;
};

// The line a player shares: "Tessaly board of the day 2027-01-03 · 4×4 · 12.345 s ·
// 54 moves · best possible 48" (a minute on, the time reads as a stopwatch's "1:05.004").
// The moves are tile slides, as the best possible counts them; a best that is only a par
// says "par"; one not yet known is left out.
std::string DailyResultLine(const BoardOfTheDay& day, const SolveRecord& result,
                            std::optional<solver::BestSolution> best);

}  // namespace tessaly
