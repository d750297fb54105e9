#pragma once
// The fewest moves that could have solved this attempt: when an attempt starts
// (or a saved one goes on), its scrambled board goes to the solver's worker
// thread, and the answer waits here for the win popup. Optimal on 3 x 3 and
// 4 x 4 boards, a par on larger ones; a 4 x 4 question first waits for the
// solver's tables where they arrive late (the page fetches them). Solutions are
// counted in tile slides (one tile, one cell), while a tap that pushes a line
// counts as one move; the attempt counts its tile slides too, so the popup can
// compare like with like.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "solver/BestSolution.h"
#include "solver/Position.h"

namespace tessaly {

class Board;

namespace solver {
class SolverWorker;
}

class UIBestSolution : public engine::Component {
public:
    UIBestSolution();
    ~UIBestSolution() override;

    void Awake() override;
    // Collects the worker's answer for the attempt being played.
    void Update() override;

    // A new attempt begins on this scrambled board (an empty board: its start is not known).
    void AttemptStarted(const Board& board);

    // The answer for the attempt being played, once the worker has it.
    std::optional<solver::BestSolution> ForCurrentAttempt() const { return answer_; }
    // The answer once the worker has it, if the last board asked about was this one.
    std::optional<solver::BestSolution> For(const Board& board) const;
    // "Solved in 38 moves · best possible 22", "... · par 140", with the tile slides when
    // pushed lines made them more than the moves, or without the best not yet known.
    static std::string Summary(int moves, int tileSlides, std::optional<solver::BestSolution> best);

private:
    std::unique_ptr<solver::SolverWorker> worker_;
    int ticket_ = 0;
    bool awaiting_ = false;                             // the worker has the question (or will) and no answer came yet
    std::optional<solver::Position> waitingForTables_;  // a 4 x 4 question held until its tables arrive
    std::optional<solver::BestSolution> answer_;
    std::string askedAbout_;  // the text of the board the question is about
};

}  // namespace tessaly
