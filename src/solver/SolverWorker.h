#pragma once
// Finds best solutions away from the frame loop: the game asks for a start
// position and picks the answer up on a later frame. A new question replaces one
// still waiting; the 4 x 4 databases are read from their file on first need
// (looked for again while the file is missing).
// Where there are no threads (the browser page) the search runs instead in
// slices of a few milliseconds, one each time the game looks for the answer.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "solver/BestSolution.h"

namespace tessaly::solver {

class SolverWorker {
public:
    struct Answer {
        int ticket = 0;                        // the number the question was asked under
        std::optional<BestSolution> solution;  // nullopt: no solution (unsolvable position)
    };

    enum class Mode {
        OwnThread,             // a thread of its own searches
        SlicesOnCallingThread  // each TakeAnswer searches for at most kSliceSeconds
    };
#ifdef TESSALY_NO_THREADS
    static constexpr Mode kDefaultMode = Mode::SlicesOnCallingThread;
#else
    static constexpr Mode kDefaultMode = Mode::OwnThread;
#endif
    // The most a slice may take of the frame that asks for the answer.
    static constexpr double kSliceSeconds = 0.002;

    // databaseFile: the 4 x 4 pattern databases; a missing or damaged file gives 4 x 4 a par.
    explicit SolverWorker(std::filesystem::path databaseFile, Mode mode = kDefaultMode);
    ~SolverWorker();
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    void Ask(int ticket, Position position);
    // The newest finished answer not yet taken, if any. Never waits (in slices: searches a slice first).
    std::optional<Answer> TakeAnswer();
    // Waits for the answer to the last question (for tools and tests, not frames).
    std::optional<Answer> WaitForAnswer();
    Mode SearchMode() const { return mode_; }

private:
    void Run();
    // Searches for the waiting question's answer; takes the lock held and lets go of it while searching.
    void AnswerQuestion(std::unique_lock<std::mutex>& lock);
    const AdditivePatternDatabases* FourByFour();
    // In slices: goes on with the search (starting the waiting question's) for up to `seconds`.
    void SearchSlice(double seconds);

    std::filesystem::path databaseFile_;
    Mode mode_;
    std::optional<AdditivePatternDatabases> databases_;  // worker thread only
    bool databasesRead_ = false;                         // worker thread only; the file was opened

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::pair<int, Position>> question_;
    bool busy_ = false;
    std::optional<Answer> answer_;
    std::optional<std::pair<int, BestSolutionSearch>> slicedSearch_;  // in slices: the search under way
    bool quitting_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tessaly::solver
