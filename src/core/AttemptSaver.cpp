#include "core/AttemptSaver.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "levels/LevelManager.h"

namespace tessaly {

namespace {
// The catalogue's level of that mode and id, or null.
const LevelData* CatalogueLevel(int mode, int id) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || mode < 1 || mode > 3) return nullptr;
    const std::vector<LevelData>& list = levels->LevelsOfMode(mode);
    // The id doubles as the index, so 0 is the first level of its mode. The result points into the
    // manager's own list, which lets BeginKeeping compare addresses: a level with the same mode
    // and id held elsewhere does not match.
    return id >= 0 && id < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(id)] : nullptr;
}

int WholeSeconds(float seconds) { return static_cast<int>(std::floor(seconds)); }
}  // namespace

void AttemptSaver::Watch(GameController& controller) {
    controller_ = &controller;
    AttemptNews& news = controller.news;
    const Attempt& attempt = controller.attempt;
    // The saver may be gone before the attempt's last news (the app is quitting).
    const engine::Ref<AttemptSaver> self(this);
    auto whenKeeping = [self] {
        if (self && self->keeping_) self->Save();
    };
    news.started.Connect([self](const LevelData& level) {
        if (self) self->BeginKeeping(level);
    });
    news.resumed.Connect([self](const LevelData& level) {
        if (self) self->BeginKeeping(level);
    });
    news.moved.Connect([whenKeeping](const MoveNews&) { whenKeeping(); });
    news.undone.Connect([whenKeeping](const MoveNews&) { whenKeeping(); });
    news.countdownSet.Connect([whenKeeping](float) { whenKeeping(); });
    news.lost.Connect(whenKeeping);
    news.ticked.Connect([self, &attempt] {
        if (self && self->keeping_ && WholeSeconds(attempt.currentTime) > self->secondsSaved_) self->Save();
    });
    // Inside the win's own transaction: the records and the cleared level land together. Only the
    // level being kept is cleared: free play leaves a level saved by an earlier run for the next launch.
    news.won.Connect([self](const WinNews&) {
        if (self && self->keeping_) self->Clear();
    });
    news.left.Connect([self] {
        if (self && self->keeping_) self->Clear();
    });
}

void AttemptSaver::BeginKeeping(const LevelData& level) {
    // Only the catalogue's own levels can be found again at the next launch.
    keeping_ = CatalogueLevel(level.mode, level.id) == &level;
    if (keeping_) {
        Save();
    } else {
        Clear();
    }
}

void AttemptSaver::Save() {
    const LevelData* level = controller_ ? controller_->GetCurrentLevelData() : nullptr;
    if (!level) return;
    const Attempt& attempt = controller_->attempt;
    SavedAttempt saved;
    saved.mode = level->mode;
    saved.id = level->id;
    saved.board = controller_->board;
    saved.moves = attempt.currentMoves;
    saved.currentTime = attempt.currentTime;
    saved.timeCounter = attempt.timeCounter;
    saved.timeLimit = attempt.startLevelTime;
    saved.startBoard = attempt.startBoard;
    saved.tileSlides = attempt.tileSlides;
    // Moves counted from a board taken up without its moves cannot be replayed from the start.
    if (attempt.timedFrom == attempt.startBoard) saved.timedMoves = attempt.timedMoves;
    engine().Preferences().SetString(SavedAttempt::kKey, saved.ToText());
    secondsSaved_ = WholeSeconds(attempt.currentTime);
}

void AttemptSaver::Clear() {
    // The flag drops first and stays down, so a pause or quit after the win cannot write the
    // finished attempt back.
    keeping_ = false;
    engine::PreferenceStore& store = engine().Preferences();
    if (store.HasKey(SavedAttempt::kKey)) store.DeleteKey(SavedAttempt::kKey);
}

std::optional<AttemptSaver::Resumable> AttemptSaver::FindResumable() {
    engine::PreferenceStore& store = engine().Preferences();
    if (!store.HasKey(SavedAttempt::kKey)) return std::nullopt;
    const std::string text = store.GetString(SavedAttempt::kKey);
    std::string why;
    std::optional<SavedAttempt> saved = SavedAttempt::FromText(text, &why);
    // The level it names, when that much of the save can be read and the game has it.
    const LevelData* level = nullptr;
    if (saved) {
        level = CatalogueLevel(saved->mode, saved->id);
        why = level ? saved->WhyNotFor(*level) : "its level is not in the game";
    } else if (const std::optional<std::pair<int, int>> named = SavedAttempt::LevelNamedIn(text)) {
        level = CatalogueLevel(named->first, named->second);
    }
    if (level && !IsPlayable(*level)) {
        why = "its level cannot be played";
        level = nullptr;
    }
    if (why.empty()) return Resumable{level, std::move(saved)};
    engine().GetLog().Warning("The level in progress saved under \"" + std::string(SavedAttempt::kKey) +
                              "\" cannot go on (" + why + "); it is dropped" +
                              (level ? " and the level starts afresh" : ""));
    store.DeleteKey(SavedAttempt::kKey);
    if (!level) return std::nullopt;
    return Resumable{level, std::nullopt};
}

void AttemptSaver::OnApplicationPause(bool paused) {
    // The last save made by the clock can be almost a second old; this one keeps the exact time.
    if (paused && keeping_) Save();
}

void AttemptSaver::OnApplicationQuit() {
    if (keeping_) Save();
}

}  // namespace tessaly
