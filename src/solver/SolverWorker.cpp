/*
 * Answers solver questions one at a time, on a thread of its own or in short slices run by the
 * caller. Ask stores a question and raises the stop flag; Run or SearchSlice takes it, searches,
 * and leaves the result for TakeAnswer or WaitForAnswer to collect. AnswerQuestion releases the
 * mutex while it searches, so Ask need not wait for a search to end.
 */
#include "solver/SolverWorker.h"

#include <chrono>
#include <fstream>
#include <utility>

namespace tessaly::solver {

SolverWorker::SolverWorker(std::filesystem::path databaseFile, Mode mode)
    : databaseFile_(std::move(databaseFile)), mode_(mode) {
    if (mode_ == Mode::OwnThread) thread_ = std::thread([this] { Run(); });
}

SolverWorker::~SolverWorker() {
    {
        // Set under the lock, so the worker cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex_);
        quitting_ = true;
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SolverWorker::Ask(int ticket, Position position) {
    {
        std::lock_guard lock(mutex_);
        question_.emplace(ticket, std::move(position));
        answer_.reset();
        stop_ = true;  // an older search still running is no longer wanted
    }
    changed_.notify_all();
}

std::optional<SolverWorker::Answer> SolverWorker::TakeAnswer() {
    std::unique_lock lock(mutex_);
    if (mode_ == Mode::SlicesOnCallingThread) SearchSlice(kSliceSeconds);
    return std::exchange(answer_, std::nullopt);
}

std::optional<SolverWorker::Answer> SolverWorker::WaitForAnswer() {
    std::unique_lock lock(mutex_);
    if (mode_ == Mode::SlicesOnCallingThread) {
        while (question_ || slicedSearch_) SearchSlice(kSliceSeconds);
    }
    // busy_ covers the time when the question is taken but its answer not yet stored. With nothing
    // asked, or in slices once the loop above ends, the condition already holds and nothing waits.
    changed_.wait(lock, [this] { return answer_.has_value() || (!question_ && !busy_) || quitting_; });
    return std::exchange(answer_, std::nullopt);
}

const AdditivePatternDatabases* SolverWorker::FourByFour() {
    // A file that is not there yet is looked for again next time (the page may still bring it);
    // a damaged one is read only once.
    if (!databasesRead_) {
        std::ifstream in(databaseFile_, std::ios::binary);
        if (in) {
            databasesRead_ = true;
            databases_ = AdditivePatternDatabases::Read(in);
        }
    }
    return databases_ ? &*databases_ : nullptr;
}

void SolverWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return question_.has_value() || quitting_; });
        if (quitting_) return;
        AnswerQuestion(lock);
    }
}

void SolverWorker::SearchSlice(double seconds) {
    // The clock is read between runs of this many positions (well under a millisecond each).
    constexpr uint64_t kNodesBetweenClockReadings = 1024;
    if (question_) {
        auto [ticket, position] = std::move(*question_);
        question_.reset();
        const AdditivePatternDatabases* fourByFour =
            position.columns == 4 && position.rows == 4 ? FourByFour() : nullptr;
        slicedSearch_.emplace(ticket, BestSolutionSearch(position, fourByFour));
    }
    if (!slicedSearch_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    BestSolutionSearch& search = slicedSearch_->second;
    // Advance runs before the clock is read, so even a slice of no length makes progress.
    while (!search.Advance(kNodesBetweenClockReadings) && std::chrono::steady_clock::now() < until) {}
    if (search.Finished()) {
        answer_ = Answer{slicedSearch_->first, search.Answer()};
        slicedSearch_.reset();
    }
}

void SolverWorker::AnswerQuestion(std::unique_lock<std::mutex>& lock) {
    auto [ticket, position] = std::move(*question_);
    // Moving from an optional leaves it engaged; only the reset marks the question as taken.
    question_.reset();
    // Lowered under the lock that took the question: this clears the stop raised by that
    // question's own Ask, while one raised later, by a new Ask or the destructor, stays up.
    stop_ = false;
    busy_ = true;
    lock.unlock();
    const AdditivePatternDatabases* fourByFour = position.columns == 4 && position.rows == 4 ? FourByFour() : nullptr;
    std::optional<BestSolution> solution = FindBestSolution(position, fourByFour, &stop_);
    const bool stopped = stop_;
    lock.lock();
    busy_ = false;
    if (!stopped) answer_ = Answer{ticket, solution};
    changed_.notify_all();
}

}  // namespace tessaly::solver
