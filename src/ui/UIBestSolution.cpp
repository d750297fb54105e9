#include "ui/UIBestSolution.h"

#include "core/Board.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "solver/SolverWorker.h"

namespace tessaly {

UIBestSolution::UIBestSolution() = default;
UIBestSolution::~UIBestSolution() = default;

void UIBestSolution::Awake() {
    worker_ = std::make_unique<solver::SolverWorker>(engine().GetResources().Root() / "Solver" / "fifteen.pdb");
}

void UIBestSolution::AttemptStarted(const Board& board) {
    answer_.reset();
    // A new question replaces the last, so an old answer is never taken for this attempt.
    ++ticket_;
    awaiting_ = false;
    if (!worker_ || board.CellCount() == 0) return;
    solver::Position position{board.Columns(), board.Rows(), {}};
    for (const auto& row : board.Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
    worker_->Ask(ticket_, std::move(position));
    awaiting_ = true;
}

void UIBestSolution::Update() {
    if (!worker_) return;
    if (auto answer = worker_->TakeAnswer(); answer && answer->ticket == ticket_) {
        answer_ = answer->solution;
        awaiting_ = false;
    }
    // The answer comes from another thread: an idle game looks in for it now and then.
    // Searched in slices, it comes only from the frames that look for it: one each frame.
    if (awaiting_) {
        const bool sliced = worker_->SearchMode() == solver::SolverWorker::Mode::SlicesOnCallingThread;
        engine().RequestFrameIn(sliced ? 0.0 : engine::Engine::kIdlePollSeconds);
    }
}

std::string UIBestSolution::Summary(int moves, int tileSlides, std::optional<solver::BestSolution> best) {
    std::string text = "Solved in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (!best) return text;
    if (tileSlides != moves) text += " (" + std::to_string(tileSlides) + " tile slides)";
    return text + (best->optimal ? " \u00B7 best possible " : " \u00B7 par ") + std::to_string(best->moves);
}

}  // namespace tessaly
