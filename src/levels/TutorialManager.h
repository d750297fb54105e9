#pragma once
// The guided first boards: a level with a script starts from a fixed
// scramble, a hand glides over the board to show each move, and only the
// tile the current step names answers to the player's touch.

#include <cstdint>
#include <vector>

#include "engine/Singleton.h"
#include "levels/Vec2.h"

namespace engine {
class RectTransform;
}

namespace tessaly {

// One move of a script: the tile that may move and where the hand glides.
struct TutorialStep {
    Vec2 tileGrid;   // the cell of the only tile that may move during this step
    int index1 = 0;  // board cell where the hand starts (row by row from the top left)
    int index2 = 0;  // board cell the hand glides to
};

// The script of one level.
struct TutorialData {
    int mode = 0;
    int id = 0;
    std::vector<TutorialStep> tutorialSteps;
};

class TutorialManager : public engine::Singleton<TutorialManager> {
public:
    static constexpr float kHandLoopSeconds = 1.25f;
    // The hand's glide is drawn at this rate: smooth enough for a pointer, and
    // half the frames of the screen's rate.
    static constexpr float kHandStepSeconds = 1.0f / 30.0f;
    // After this many glides without a touch or a key the hand rests on the
    // tile it points at, until the player does something.
    static constexpr int kHandLoopsBeforeRest = 4;
    static constexpr const char* kFinishedMessage = "Finish Tutorial!!!";

    // A tutorial is running: only the tile at GetGridTut() may be moved.
    static bool IsOnTutorial() { return OnTutorial().Get(); }
    static void SetOnTutorial(bool on) { OnTutorial().Set(on); }

    // Set by the scene.
    std::vector<TutorialData> tutorialDatas;
    engine::RectTransform* handTut = nullptr;
    // Where each cell of the board being played sits, row by row; set by the board controller.
    const std::vector<engine::Vector2>* cellPositions = nullptr;

    // Whether the level has a script (without starting it).
    bool HasTutorial(int mode, int id) const;
    // Finds the level's script (the last matching entry wins) and starts it.
    void InitTutorial(int mode, int id);
    void StartTutorial(float delay);
    // Takes the running script up at a step already reached (a level resumed mid-tutorial).
    void ResumeAt(int step);
    // Hides the hand now; after `delay` seconds shows the next step or finishes.
    void NextTutorialStep(float delay);
    void DoHandAnim();
    // Whether the hand has stopped gliding for want of input.
    bool IsHandResting() const { return handResting_; }
    void DisableTutHand();
    void FinishTutorial();
    // The cell of the current step's tile.
    Vec2 GetGridTut() const;

    int CurrentStep() const { return currentTutStep; }
    const TutorialData* CurrentTutorial() const { return currentTutData; }

    // Sets a resting hand gliding again once the player does something.
    void Update() override;
    void OnSingletonDestroy() override;

private:
    static engine::RunScoped<bool>& OnTutorial() {
        static engine::RunScoped<bool> onTutorial{false};
        return onTutorial;
    }
    void Advance();

    const TutorialData* currentTutData = nullptr;
    int currentTutStep = 0;
    bool handResting_ = false;
    // The engine's input count when the hand came to rest.
    std::uint64_t inputsAtRest_ = 0;
};

}  // namespace tessaly
