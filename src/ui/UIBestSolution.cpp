#include "ui/UIBestSolution.h"

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "solver/SolverWorker.h"

namespace tessaly {

UIBestSolution::UIBestSolution() = default;
UIBestSolution::~UIBestSolution() = default;

void UIBestSolution::Awake() {
    worker_ = std::make_unique<solver::SolverWorker>(engine().GetResources().Root() / "Solver" / "fifteen.pdb");
}

void UIBestSolution::Update() {
    const GameController* controller = GameController::Instance();
    if (!worker_ || !controller) return;
    // A board being built: whatever was known belongs to the attempt before.
    if (GameState::Get() == State::Shuffle) {
        askedTiles_.clear();
        answer_.reset();
    }
    // A fresh attempt: play has begun and no move is made yet.
    if (GameState::Get() == State::Play && controller->currentMoves == 0) {
        std::vector<int> tiles;
        for (const auto& row : controller->board.Numbers()) tiles.insert(tiles.end(), row.begin(), row.end());
        if (tiles != askedTiles_) {
            askedTiles_ = tiles;
            answer_.reset();
            worker_->Ask(++ticket_, {controller->board.Columns(), controller->board.Rows(), std::move(tiles)});
        }
    }
    if (auto answer = worker_->TakeAnswer(); answer && answer->ticket == ticket_) answer_ = answer->solution;
}

std::string UIBestSolution::Summary(int moves, std::optional<solver::BestSolution> best) {
    std::string text = "Solved in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (best) text += (best->optimal ? " \u00B7 best possible " : " \u00B7 par ") + std::to_string(best->moves);
    return text;
}

}  // namespace tessaly
