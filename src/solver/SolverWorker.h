#pragma once
// Finds best solutions away from the frame loop: the game asks for a start
// position and picks the answer up on a later frame. A new question replaces one
// still waiting; the 4 x 4 databases are read from their file on first need
// (looked for again while the file is missing).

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

    // databaseFile: the 4 x 4 pattern databases; a missing or damaged file gives 4 x 4 a par.
    explicit SolverWorker(std::filesystem::path databaseFile);
    ~SolverWorker();
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;

    void Ask(int ticket, Position position);
    // The newest finished answer not yet taken, if any. Never waits.
    std::optional<Answer> TakeAnswer();
    // Waits for the answer to the last question (for tools and tests, not frames).
    std::optional<Answer> WaitForAnswer();

private:
    void Run();
    // Searches for the waiting question's answer; takes the lock held and lets go of it while searching.
    void AnswerQuestion(std::unique_lock<std::mutex>& lock);
    const AdditivePatternDatabases* FourByFour();

    std::filesystem::path databaseFile_;
    std::optional<AdditivePatternDatabases> databases_;  // worker thread only
    bool databasesRead_ = false;                         // worker thread only; the file was opened

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::pair<int, Position>> question_;
    bool busy_ = false;
    std::optional<Answer> answer_;
    bool quitting_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tessaly::solver
