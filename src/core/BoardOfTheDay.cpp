/*
 * Derives one scrambled start from a calendar date and picks that board's solves out of a list of
 * records. The constructor turns the date into a seed, the seed into a board and the board into
 * text, once. Both record queries compare against that text, so they rely on ToText giving equal
 * boards equal text.
 */
#include "core/BoardOfTheDay.h"

#include <algorithm>

#include "core/FairScramble.h"
#include "core/SolveAverages.h"
#include "engine/Random.h"

namespace tessaly {

BoardOfTheDay::BoardOfTheDay(std::chrono::year_month_day date) : date_(date) {
    engine::Random random(SeedOf(date));
    start_ = FairScramble(kSide, kSide, random);
    startText_ = start_.ToText();
}

BoardOfTheDay BoardOfTheDay::On(std::chrono::system_clock::time_point now) {
    // Flooring, unlike a cast that truncates towards zero, also puts a time before 1970 on the day
    // it belongs to.
    return BoardOfTheDay(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now)});
}

std::string BoardOfTheDay::DateText() const { return DateToText(date_); }

std::uint32_t BoardOfTheDay::SeedOf(std::chrono::year_month_day date) {
    std::uint32_t hash = 2166136261u;
    for (const char character : DateToText(date)) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and
        // change the hash.
        hash ^= static_cast<unsigned char>(character);
        hash *= 16777619u;
    }
    return hash;
}

bool BoardOfTheDay::IsSolveOfThisBoard(const SolveRecord& solve) const {
    // The kind must match too: the same start played as free play is neither result nor practice.
    return solve.kind == kSolveKindDaily && solve.startBoard == startText_;
}

std::optional<SolveRecord> BoardOfTheDay::ResultIn(std::span<const SolveRecord> solves) const {
    const auto first = std::find_if(solves.begin(), solves.end(),
                                    [this](const SolveRecord& solve) { return IsSolveOfThisBoard(solve); });
    if (first == solves.end()) return std::nullopt;
    return *first;
}

int BoardOfTheDay::PracticeCountIn(std::span<const SolveRecord> solves) const {
    const auto count = std::count_if(solves.begin(), solves.end(),
                                     [this](const SolveRecord& solve) { return IsSolveOfThisBoard(solve); });
    // The count includes the result itself, so three solves give 2; with none, max turns -1 into
    // 0.
    return std::max(0, static_cast<int>(count) - 1);
}

std::string DailyResultLine(const BoardOfTheDay& day, const SolveRecord& result,
                            std::optional<solver::BestSolution> best) {
    const std::string side = std::to_string(BoardOfTheDay::kSide);
    std::string line = "Tessaly board of the day " + day.DateText() + " \u00B7 " + side + "\u00D7" + side;
    line += " \u00B7 " + SolveTimeText(result.timeMs) + (result.timeMs < 60000 ? " s" : "");
    line += " \u00B7 " + std::to_string(result.tileSlides) + (result.tileSlides == 1 ? " move" : " moves");
    if (best) line += (best->optimal ? " \u00B7 best possible " : " \u00B7 par ") + std::to_string(best->moves);
    return line;
}

}  // namespace tessaly
