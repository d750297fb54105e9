#pragma once
// Keeps the level being played in the preference store, so that a level the
// game is closed on is never lost: the attempt is saved when it starts, after
// every move and undo, at every whole second of play, at a revive and a
// time-out, and when the app goes to the background or quits (a kill finds the
// last of these). A win or leaving the level clears it. At the next launch it
// hands the level back, or drops a save that does not read back.
//
// The tutorial's levels are not kept: their script runs from its own
// scramble, step by step, and cannot take up a board part-way.

#include <optional>

#include "core/SavedAttempt.h"
#include "engine/Component.h"

namespace tessaly {

class GameController;
struct LevelData;

class AttemptSaver : public engine::Component {
public:
    // The level of the catalogue a save belongs to, and the save when it can go on
    // (none when it cannot: the level then starts afresh).
    struct Resumable {
        const LevelData* level = nullptr;
        std::optional<SavedAttempt> saved;
    };

    // Saves and clears on the news of the controller's attempts.
    void Watch(GameController& controller);
    // The saved level in progress, when there is one. A save that cannot go on
    // (unreadable, for a level not in the game, of another size, a tutorial level)
    // is removed with one log line saying why; the level it names, if the game has
    // it, is still given, to start afresh.
    std::optional<Resumable> FindResumable();
    // Whether the attempt being played is kept: a level of the catalogue, outside the tutorial.
    bool IsKeeping() const { return keeping_; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void BeginKeeping(const LevelData& level);
    void Save();
    void Clear();

    GameController* controller_ = nullptr;
    bool keeping_ = false;
    // The whole seconds of play the last save held: the clock is saved once a second.
    int secondsSaved_ = 0;
};

}  // namespace tessaly
