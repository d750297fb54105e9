#include "ui/UIBestSolution.h"

#include "core/Board.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "solver/SolverWorker.h"

namespace tessaly {

UIBestSolution::UIBestSolution() = default;
UIBestSolution::~UIBestSolution() = default;

namespace {
// The 4 x 4 pattern databases, under the resource root; the page fetches them when a 4 x 4 board first needs them.
constexpr const char* kFourByFourTables = "Solver/fifteen.pdb";

bool NeedsFourByFourTables(const solver::Position& position) { return position.columns == 4 && position.rows == 4; }
}  // namespace

void UIBestSolution::Awake() {
    worker_ = std::make_unique<solver::SolverWorker>(engine().GetResources().Root() / kFourByFourTables);
}

void UIBestSolution::AttemptStarted(const Board& board) {
    answer_.reset();
    askedAbout_ = board.ToText();
    // A new question replaces the last, so an old answer is never taken for this attempt.
    ++ticket_;
    awaiting_ = false;
    if (!worker_ || board.CellCount() == 0) return;
    solver::Position position{board.Columns(), board.Rows(), {}};
    for (const auto& row : board.Numbers()) position.tiles.insert(position.tiles.end(), row.begin(), row.end());
    awaiting_ = true;
    // Until the tables are in, the question waits here; without them the worker would give only a par.
    if (NeedsFourByFourTables(position) &&
        engine().GetDeferredFiles().Request(kFourByFourTables) == engine::DeferredFiles::State::Arriving) {
        waitingForTables_ = std::move(position);
        return;
    }
    waitingForTables_.reset();
    worker_->Ask(ticket_, std::move(position));
}

std::optional<solver::BestSolution> UIBestSolution::For(const Board& board) const {
    if (board.CellCount() == 0 || board.ToText() != askedAbout_) return std::nullopt;
    return answer_;
}

void UIBestSolution::Update() {
    if (!worker_) return;
    if (waitingForTables_ &&
        engine().GetDeferredFiles().Request(kFourByFourTables) != engine::DeferredFiles::State::Arriving) {
        worker_->Ask(ticket_, std::move(*waitingForTables_));
        waitingForTables_.reset();
    }
    if (auto answer = worker_->TakeAnswer(); answer && answer->ticket == ticket_) {
        answer_ = answer->solution;
        awaiting_ = false;
    }
    // The answer comes from another thread (the tables from the network): an idle game looks in for it now and then.
    // Searched in slices, it comes only from the frames that look for it: one each frame.
    if (awaiting_) {
        const bool sliced = worker_->SearchMode() == solver::SolverWorker::Mode::SlicesOnCallingThread;
        engine().RequestFrameIn(sliced && !waitingForTables_ ? 0.0 : engine::Engine::kIdlePollSeconds);
    }
}

std::string UIBestSolution::Summary(int moves, int tileSlides, std::optional<solver::BestSolution> best) {
    std::string text = "Solved in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (!best) return text;
    if (tileSlides != moves) text += " (" + std::to_string(tileSlides) + " tile slides)";
    return text + (best->optimal ? " \u00B7 best possible " : " \u00B7 par ") + std::to_string(best->moves);
}

}  // namespace tessaly
