#pragma once
// The one board controller: the scene component between the play model (the
// board, the moves, the clocks and the phase of an attempt, in Play) and the
// tiles on screen. It builds and scrambles a board, turns input into the
// model's operations, animates what they did, runs the win sequence, shows
// hints, and announces the news of the attempt. Its operations are split over
// several files by subject: board state here, construction, shuffling,
// play flow, free play and hints in GameController*.cpp.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Attempt.h"
#include "core/AttemptNews.h"
#include "core/Board.h"
#include "core/FreePlaySetup.h"
#include "core/GameState.h"
#include "core/Play.h"
#include "core/SolveHistory.h"
#include "core/TileBoardView.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "levels/LevelData.h"
#include "levels/SlideAnimation.h"
#include "levels/Vec2.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
}  // namespace engine

namespace tessaly {

class TileController;
struct SavedAttempt;

class GameController : public engine::Singleton<GameController, engine::InstanceKind::KeptAcrossScenes>,
                       public TileInput {
    // The attempt as the rules see it; changed only through its operations, below.
    Play play_;
    // The tiles on screen, which show what the play model did.
    TileBoardView view_;

public:
    GameController() { view_.Connect(play_.GetBoard(), *this); }

    using TileTemplate = std::function<std::unique_ptr<engine::GameObject>()>;

    // Set by the scene.
    TileTemplate tilePrefab;
    bool useImage = true;
    engine::RectTransform* puzzleGrid = nullptr;
    engine::RectTransform* gameBoard = nullptr;
    engine::RectTransform* imageBorder = nullptr;
    engine::RectTransform* completeImgRect = nullptr;
    engine::CanvasGroup* imageBorderGroup = nullptr;
    engine::RectTransform* boardBorders[4] = {};  // left, right, top, bottom
    engine::RectTransform* boardCornerTopLeft = nullptr;
    engine::RectTransform* boardCornerTopRight = nullptr;
    engine::RectTransform* boardCornerBotLeft = nullptr;
    engine::RectTransform* boardCornerBotRight = nullptr;
    engine::RectTransform* imageBorders[4] = {};
    engine::RectTransform* imageCornerTopLeft = nullptr;
    engine::RectTransform* imageCornerTopRight = nullptr;
    engine::RectTransform* imageCornerBotLeft = nullptr;
    engine::RectTransform* imageCornerBotRight = nullptr;
    std::vector<engine::Vector2> tilePosition;
    engine::Vector2 defaultBoardSize{1080.0f, 1180.0f};
    std::vector<engine::ParticleEffect*> winConfettis;
    engine::GameObject* maskBlock = nullptr;

    // The board and the attempt at it, as the play model holds them (read only).
    const Board& board = play_.GetBoard();
    const Attempt& attempt = play_.GetAttempt();
    // What happens to the attempts, for the screens, the sound, the saver and the analytics.
    AttemptNews news;
    Vec2 puzzleSize;
    std::vector<std::shared_ptr<engine::Sprite>> slicedPuzzleImage;
    std::shared_ptr<engine::Sprite> completeImage;
    bool showNumbers = true;
    int difficulty = 0;
    float tileSize = 0.0f;
    float boardSizeOffset = 50.0f;
    // The tiles in creation order (= by number), as the board's view holds them.
    const std::vector<engine::GameObject*>& tiles = view_.Objects();
    const std::vector<TileController*>& tileCtrs = view_.Tiles();
    const LevelData* currLevelData = nullptr;
    TileController* currentHintTile = nullptr;
    bool onHintShow = false;
    int lastShuffledIndex = -1;
    int shuffleCount = 0;
    float shuffleDuration = 0.0f;

    // Board state.
    float TileSize() const;
    float TileDistance() const { return tileDistance_; }
    int Difficulty() const { return difficulty; }
    float RecordTime() const { return attempt.recordTime; }
    float CurrentTime() const { return attempt.currentTime; }
    void SetCurrentTime(float value) { play_.SetCurrentTime(value); }
    float TimeCounter() const { return attempt.timeCounter; }
    void SetTimeCounter(float value) { play_.SetTimeCounter(value); }
    float RecordMoves() const { return static_cast<float>(attempt.recordMoves); }
    float CurrentMoves() const { return static_cast<float>(attempt.currentMoves); }

    // The tile standing in a cell (null for the gap).
    TileController* GridMapAt(Vec2 cell) const;
    // The cell of the gap.
    Vec2 EmptyGrid() const { return board.Gap(); }
    // The solved test: every tile is back where it was created.
    bool GameOver() const;
    // The phase of the attempt on the board.
    Phase GetPhase() const { return play_.GetPhase(); }
    // A slide is still on its way on screen: a level takes no other move until it arrives.
    bool TilesMoving() const { return view_.IsSliding(); }
    // Whether a move asked for during a slide ends that slide and is made (free play), or is refused (levels).
    bool EveryMoveCounts() const { return play_.EveryMoveCounts(); }
    // How the player's moves are shown now, as the settings have it.
    SlideAnimation PlayerSlideAnimation() const;
    bool TakesMovesWhileSliding() const override { return play_.EveryMoveCounts(); }
    // The hover control slides the tiles: in free play, with "Hover to slide" on in the settings.
    bool HoverSlides() const override;
    // Colours every tile by whether it stands in its place.
    void CheckAllCorrectPositions();

    // Moves: every slide goes through the board's rules, changes it at once,
    // and the tiles then animate the finished move.
    // A player's tap or drag on the cell during play: the tutorial gate, the
    // slide, and the move the attempt counts and announces. Nothing while a slide animates.
    bool RequestSlide(Vec2 cell, float speed) override { return Tap(cell, speed).Moved(); }
    // The same tap, saying what it did: the move, or why nothing moved.
    TapResult Tap(Vec2 cell, float speed);
    // Takes the attempt's last move back, the tiles sliding home; not in the tutorial or while
    // tiles slide. False when there is nothing to take back.
    bool UndoMove();
    // A slide of the tile in the cell (pushing the line), animated at the speed; nothing while one animates.
    bool SlideCell(Vec2 cell, float speed) override;
    // A slide of the tile in the cell into the gap next to it, placed at once (shuffles).
    bool SlideCellImmediately(Vec2 cell) override;

    // Construction and layout.
    float GetTileSize() const;
    float GetTileDistance() const;
    // Where a picture that is not one of the game's own is kept (the player's pictures); set by the scene.
    std::function<std::optional<std::filesystem::path>(const std::string& picture)> findPicture;
    // Cuts the picture into one piece per cell; false (logged) when it cannot be used.
    bool SliceImage(const std::string& levelImage);
    void CreatePuzzle();
    void Reset();

    // Shuffling.
    static int GetShuffleCount(const LevelData& levelData);
    void ShufflePuzzleImmediately();
    void DoShufflePuzzleImmediately(int count);
    std::vector<TileController*> GetAllTilesCanSlide() const;
    void DoShufflePuzzleTutorial();
    void ShufflePuzzle();
    engine::Routine DoShufflePuzzle(float duration);
    engine::Routine ContinueGameAfterDelay();
    // Play begins on the board as it stands (the end of the pause after a scramble or a revive).
    void BeginPlay();

    // Play flow.
    void StartGame(const LevelData& levelData);
    // Sets the level up again as the save left it (board, moves, clocks) and goes on
    // playing it, nothing scrambled or logged anew. False when it did not resume: nothing
    // changes when the save does not fit the level or an attempt runs; a level whose
    // tutorial runs starts afresh instead.
    bool ResumeGame(const LevelData& levelData, const SavedAttempt& saved);
    void StartGame(int difficultyPreset);
    // Free play on a board of the setup's size: its start board (a fair scramble unless the setup
    // gives one) shown at once and in play, the clock waiting for the first move. False when an
    // attempt still runs or the size cannot be played.
    bool StartFreePlay(const FreePlaySetup& setup);
    // Free play again with the same setup: a new fair scramble (or the same given board).
    bool RestartFreePlay();
    // The board in play (or just won) is free play; its setup.
    bool IsFreePlay() const { return play_.IsFree() && freePlay_.has_value(); }
    const std::optional<FreePlaySetup>& FreePlay() const { return freePlay_; }
    // Free play is what the board was last set up for, or a replay watched since it (not a level).
    bool FreePlayWasLast() const { return freePlay_.has_value() && !currLevelData && (IsFreePlay() || watching_); }
    // Every finished solve, kept in the preferences.
    SolveHistory& Solves();
    void SetDifficulty(Vec2 size, float shuffleTime, int count, bool numbers);
    void SetBackgroundColor(engine::Color color);
    void CheckGameOver();
    void ShowSolvedImage();
    void CompleteGame();
    void GetRecords();
    void ContinueGame();
    void RestartGame();
    void SkipCurrentLevel();
    void AddBonusLevelTime(float value) { play_.SetTimeLimit(value); }
    float GetLevelTime() const { return attempt.startLevelTime; }
    const LevelData* GetCurrentLevelData() const { return currLevelData; }
    void TestMode2();
    // Leaving the attempt on the board (for the menu, a restart, a skip or another level): its
    // routines and delayed calls stop, a win still waiting for its result is recorded for its
    // own level without a popup, and the board takes no more input.
    void EndAttempt();

    // Hints.
    void ActiveHint();
    void DisableHint();

    // Watching a solve played back (a replay): the board set up from its start position, no
    // attempt running and no taps taken; only the replay moves its tiles. False when it cannot
    // be set up (an empty board, no tiles). A picture's name (empty: numbers) cuts its tiles.
    bool WatchBoard(const Board& start, const std::string& picture, bool numbers);
    // One more move on the watched board: the tile in the cell slides (pushing the line), at the
    // speed, or placed at once for 0; a slide still on its way ends first. Nothing when the move
    // cannot be made or no board is being watched.
    std::optional<Move> ShowWatchedMove(Vec2 cell, float speed);
    // Takes a move of the watched board back (the last one shown), the same way.
    bool TakeBackWatchedMove(const Move& move, float speed);
    // Whether the board on screen is one being watched.
    bool IsWatching() const { return watching_; }

    void Awake() override;
    void Update() override;

    // The colour the screen behind the board should take (scene controls read it).
    std::optional<engine::Color> backgroundColor;
    // Whether the game panel has finished appearing; the animated shuffle waits for it.
    std::function<bool()> gamePanelVisible;
    // Whether something covers the level in play (a popup); its clock stands still meanwhile.
    std::function<bool()> clockHeld;

private:
    // What starting and resuming a level share: the level opened in the progress store, the
    // board built in solved order, the tutorial asked; false when the level cannot start.
    bool SetUpLevel(const LevelData& levelData);
    // The tutorial step a save of the running script's level was made at, with the script's
    // scramble on the board: none when the save is not that board after that many steps.
    std::optional<int> TutorialStepOf(const SavedAttempt& saved) const;
    void ActiveHintMode3();
    void FrameBoard(engine::RectTransform* frame, engine::RectTransform* const edges[4], engine::RectTransform* topLeft,
                    engine::RectTransform* topRight, engine::RectTransform* botLeft, engine::RectTransform* botRight);
    // The end of a win: the records, then the news (with the result shown when asked for).
    void FinishWin(bool showResult);
    // A free-play win as the history keeps it.
    SolveRecord FreePlaySolve() const;
    // The wall-clock time now, as the history keeps it: milliseconds since 1970 (UTC).
    std::int64_t WallClockMs() const;
    // The game state, as everyone but this controller reads it, follows the phase of play: set here only.
    void ShowPhase();
    // The tutorial's gate, as it stands, for the play model.
    void UpdateGate();
    // Puts a player's move (or one taken back) on screen as the slide animation setting says: at
    // the pace asked for (smooth), fast, or placed at once (off, so no slide is ever on its way).
    void ShowPlayerMove(const Move& move, float speed, bool undo);

    float tileDistance_ = 0.0f;
    bool watching_ = false;
    // The level started by TestMode2, owned here since it is in no list.
    std::unique_ptr<LevelData> testLevel_;
    // The setup of the free play on the board, kept for "Again".
    std::optional<FreePlaySetup> freePlay_;
    std::unique_ptr<SolveHistory> solves_;
};

}  // namespace tessaly
