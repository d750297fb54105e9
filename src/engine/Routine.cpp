/*
 * Steps coroutines along with the game's frames. Start runs a routine up to its first wait; after
 * that RunFrame and RunEndOfFrame resume those whose wait is over, judged by the shared time_,
 * whose frameCount must have moved on before RunFrame finds a wait due. A routine may start or
 * stop others while entries_ is being walked, so ending has stages: the entry is marked finished,
 * its coroutine is destroyed once suspended, and Sweep erases it only when depth_ is back to 0.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Time comparisons forgive float accumulation: a 0.5 s wait on a 1/60 s clock ends after 30 frames.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // The exchange empties `other`, so exactly one Routine destroys the coroutine.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    // From here on the scheduler owns the coroutine and must destroy it. An empty routine starts
    // nothing and gives id 0.
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, owner, handle}));
    // A routine that ends in its first step is swept away here, entry and all.
    Resume(*entries_.back());
    return id;
}

// The reference stays good while the routine runs, even if it starts others and entries_ grows:
// each Entry has its own allocation, and the raised depth_ holds off Sweep.
void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;

    Routine::promise_type& promise = entry.handle.promise();
    // Rethrown only to reach its message; the error stops here, so one failing routine does not
    // keep the others from running.
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& error) {
            log_.Error(std::string("A routine failed: ") + error.what());
        } catch (...) {
            log_.Error("A routine failed with an unknown error");
        }
        entry.finished = true;
    }
    if (entry.handle.done()) entry.finished = true;
    // Also true when the routine stopped itself during this step; it is suspended by now, so it
    // can be destroyed. Sweep may erase the entry, which must not be touched afterwards.
    if (entry.finished) {
        entry.handle.destroy();
        entry.handle = {};
        if (depth_ == 0) Sweep();
        return;
    }
    entry.suspendedFrame = time_.frameCount;
    const RoutineWait& wait = promise.wait;
    if (wait.kind == RoutineWait::Kind::GameSeconds) entry.resumeAt = time_.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) entry.resumeAt = time_.realtime + wait.seconds;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : entries_) {
        if (entry->id == id && !entry->finished) {
            entry->finished = true;
            // A routine stopped from inside itself is destroyed once it suspends.
            if (!entry->running && entry->handle) {
                entry->handle.destroy();
                entry->handle = {};
            }
        }
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Ids are gathered first because Stop can sweep, which would erase from entries_ in the middle
    // of this loop.
    std::vector<RoutineId> ids;
    for (auto& entry : entries_) {
        if (entry->owner == owner && !entry->finished) ids.push_back(entry->id);
    }
    for (RoutineId id : ids) Stop(id);
}

// An id whose entry is already erased counts as not running, which is what lets a wait on an ended
// routine finish.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& entry) { return entry->id == id && !entry->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->finished; });
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) const {
    if (entry.finished || entry.running) return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    // No frame check here, so a wait for the end of the frame can end in the same frame it began
    // in.
    if (endOfFrame) return wait.kind == RoutineWait::Kind::EndOfFrame;
    // Every other wait is first looked at in the frame after the one it began in.
    if (entry.suspendedFrame >= time_.frameCount) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return time_.time + kTimeTolerance >= entry.resumeAt;
        case RoutineWait::Kind::RealSeconds: return time_.realtime + kTimeTolerance >= entry.resumeAt;
        case RoutineWait::Kind::EndOfFrame: return false;
        // An empty condition counts as met, since calling it would throw.
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Routine: return !IsRunning(wait.routine);
    }
    return false;
}

// Real seconds until some wait may end, infinity when none will by the clock alone. Waits without
// a known end count as `pollSeconds`. Game time is converted by its scale: 2 game seconds left at
// timeScale 0.5 are 4 real ones.
double RoutineScheduler::SecondsUntilNextResume(double pollSeconds) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->finished || entry->running) continue;
        const RoutineWait& wait = entry->handle.promise().wait;
        double until = pollSeconds;
        if (wait.kind == RoutineWait::Kind::GameSeconds) {
            if (time_.timeScale <= 0.0f) continue;  // frozen game time ends no wait
            until = (entry->resumeAt - time_.time) / time_.timeScale;
        } else if (wait.kind == RoutineWait::Kind::RealSeconds) {
            until = entry->resumeAt - time_.realtime;
        } else if (wait.kind == RoutineWait::Kind::Routine) {
            continue;  // the routine waited for has a wait of its own
        }
        // An overdue wait gives 0, not a negative time.
        soonest = std::min(soonest, std::max(0.0, until));
    }
    return soonest;
}

void RoutineScheduler::RunFrame() {
    // Routines started during this pass already ran their first step.
    const std::size_t count = entries_.size();
    ++depth_;
    // Walks by index because a routine started in this pass may make entries_ reallocate; depth_
    // keeps entries from being erased, so the indexes hold.
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (IsDue(entry, false)) Resume(entry);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    const std::size_t count = entries_.size();
    ++depth_;
    // Each entry is visited once, so a routine that waits for the end of the frame again in this
    // pass resumes in the next one.
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (IsDue(entry, true)) Resume(entry);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    for (auto& entry : entries_) {
        if (entry->finished && entry->handle && !entry->running) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
    // A finished routine that is still running keeps its handle, and with it its entry, until
    // Resume has destroyed it.
    std::erase_if(entries_, [](const auto& entry) { return entry->finished && !entry->handle; });
}

}  // namespace engine
