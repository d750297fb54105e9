#include "core/GameController.h"

#include "core/TileController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/RunScoped.h"

namespace tessaly {

namespace {
engine::RunScoped<engine::Ref<GameController>>& CurrentInstance() {
    static engine::RunScoped<engine::Ref<GameController>> instance;
    return instance;
}
}  // namespace

GameController* GameController::Instance() { return CurrentInstance().Get().get(); }

void GameController::Awake() {
    if (Instance() && Instance() != this) {
        engine().Destroy(gameObject());
        return;
    }
    CurrentInstance().Set(this);
    engine().DontDestroyOnLoad(gameObject());
}

void GameController::OnDestroy() {
    if (Instance() == this) CurrentInstance().Set({});
}

float GameController::TileSize() const { return tileSize != 0.0f ? tileSize : GetTileSize(); }

TileController* GameController::GridMapAt(Vec2 cell) const {
    const int index = board.GridMapAt(cell);
    return index >= 0 && index < static_cast<int>(tileCtrs.size()) ? tileCtrs[index] : nullptr;
}

void GameController::UpdateGridMap(TileController& tile) { board.UpdateGridMap(tile.index); }

bool GameController::GameOver() const { return board.IsSolved(); }

void GameController::CheckAllCorrectPositions() {
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            if (TileController* tile = GridMapAt(Vec2(column, row))) tile->CheckCorrectPosition();
        }
    }
}

}  // namespace tessaly
