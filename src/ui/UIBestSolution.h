#pragma once
// The fewest moves that could have solved this attempt: when an attempt starts,
// its scrambled board goes to the solver's worker thread, and the answer waits
// here for the win popup. Optimal on 3 x 3 and 4 x 4 boards, a par on larger ones.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "solver/BestSolution.h"

namespace tessaly {

namespace solver {
class SolverWorker;
}

class UIBestSolution : public engine::Component {
public:
    UIBestSolution();
    ~UIBestSolution() override;

    void Awake() override;
    // Sends a newly started attempt's board to the worker and collects finished answers.
    void Update() override;

    // The answer for the attempt being played, once the worker has it.
    std::optional<solver::BestSolution> ForCurrentAttempt() const { return answer_; }
    // "Solved in 38 moves · best possible 22", "... · par 140", or without the part not yet known.
    static std::string Summary(int moves, std::optional<solver::BestSolution> best);

private:
    std::unique_ptr<solver::SolverWorker> worker_;
    int ticket_ = 0;
    std::vector<int> askedTiles_;  // the start board last sent, row by row
    std::optional<solver::BestSolution> answer_;
};

}  // namespace tessaly
