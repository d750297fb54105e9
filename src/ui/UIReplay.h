#pragma once
// The replay screen: a stored solve played back on the game's own board at its
// own timing, or the best possible solution of a start board played out move by
// move at a pace a player can follow. When each move shows is the
// ReplayTimeline's business; this screen keeps the board in step with it, shows
// where the replay stands, and carries the handlers of its buttons.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/ReplayTimeline.h"
#include "engine/Singleton.h"
#include "levels/Vec2.h"
#include "solver/Position.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace tessaly {

class GameController;
class UIGameplayManager;
struct SolveRecord;

class UIReplay : public engine::Singleton<UIReplay, engine::InstanceKind::OfTheScene> {
public:
    // What is being played back.
    enum class Kind {
        None,          // nothing: the screen is closed
        Solve,         // a solve the player made, at its own timing
        BestPossible,  // the best solution of an attempt's start board
    };
    // Each move of a solution played out comes this long after the last.
    static constexpr std::int64_t kSolutionPaceMs = 450;
    // How far a tile slides each second, at the speed x1 (a slide takes an eighth of a second).
    static constexpr float kSlideSpeed = 8.0f;

    // Set by the scene.
    engine::GameObject* replayPanel = nullptr;
    engine::Label* textTitle = nullptr;  // "Replay · 4×4 · 12.345 s", "Best possible · 22 moves"
    engine::Label* textMove = nullptr;   // "Move 12 of 54"
    engine::Label* textClock = nullptr;  // the solve's clock at the playhead, "3.120"
    // The cards of the move and of the clock, side by side; a solution played out has no clock, its move card stands
    // alone.
    engine::GameObject* moveCard = nullptr;
    engine::GameObject* clockCard = nullptr;
    engine::Label* textSpeed = nullptr;  // the speed button's caption, "×1"
    engine::Label* textPause = nullptr;  // the pause button's caption, "Pause" or "Play"
    GameController* gameController = nullptr;
    UIGameplayManager* screens = nullptr;

    // Plays the stored solve back on its own start board, from its first move; `afterClose` runs
    // when the player closes the replay (none: the main menu). False, with a log line and nothing
    // changed, when the solve does not read back as moves that can be made on its board.
    bool Watch(const SolveRecord& solve, std::function<void()> afterClose = {});
    // Plays a solution (cells whose tiles slide into the gap, one a move) out from the start board.
    bool WatchBest(const Board& start, const solver::Solution& solution, std::function<void()> afterClose = {});

    Kind GetKind() const { return kind_; }
    bool IsShown() const { return kind_ != Kind::None; }
    const ReplayTimeline& Timeline() const { return timeline_; }
    // The moves on the board now.
    int MovesShown() const { return static_cast<int>(shown_.size()); }

    // Button handlers.
    void OnReplayPauseButtonClick();
    void OnReplaySpeedButtonClick();
    void OnReplayStepBackButtonClick();
    void OnReplayStepForwardButtonClick();
    void OnReplayCloseButtonClick();

    void Awake() override;
    void Update() override;

    // The solve's clock as the replay shows it: seconds with milliseconds, "12.345".
    static std::string ClockText(double milliseconds);

private:
    bool Begin(Kind kind, const Board& start, std::vector<Vec2> taps, ReplayTimeline timeline,
               const std::string& picture, bool numbers, std::function<void()> afterClose);
    // Makes or takes back moves until the board shows as many as the timeline says.
    void KeepBoardInStep(float slideSpeed);
    void ShowWhereItStands();
    // After a button changed the timeline: the board and the bar follow at once.
    void ShowTimeline();
    // The screen is gone; the board stays as it is.
    void Hide();
    // Wakes an idle loop when the next move is due.
    void AskForTheNextMove();
    static void ButtonSound();

    Kind kind_ = Kind::None;
    std::string title_;
    std::vector<Vec2> taps_;
    std::vector<Move> shown_;
    ReplayTimeline timeline_;
    std::function<void()> afterClose_;
};

}  // namespace tessaly
