#pragma once
// The guided first boards: whether a tutorial runs, which cell the player
// must move next, and the step to the next instruction.

#include "core/Singleton.h"
#include "core/Vec2.h"

namespace tessaly {

class TutorialManager : public Singleton<TutorialManager> {
public:
    // A tutorial is running: only the tile at GetGridTut() may be moved.
    static bool IsOnTutorial() { return OnTutorial().Get(); }
    static void SetOnTutorial(bool on) { OnTutorial().Set(on); }

    // The cell whose tile the current step asks the player to move.
    Vec2 GetGridTut() const { return gridTut_; }
    void SetGridTut(Vec2 cell) { gridTut_ = cell; }
    // Moves on to the next step after `delay` seconds.
    void NextTutorialStep(float delay);
    // Decides whether the level runs a tutorial and starts it.
    void InitTutorial(int mode, int levelId);

    int StepRequests() const { return stepRequests_; }

private:
    static engine::RunScoped<bool>& OnTutorial() {
        static engine::RunScoped<bool> onTutorial{false};
        return onTutorial;
    }

    Vec2 gridTut_;
    int stepRequests_ = 0;
};

}  // namespace tessaly
