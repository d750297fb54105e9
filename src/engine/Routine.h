#pragma once
// Resumable routines on C++20 coroutines. A routine is written as a function
// returning Routine that co_awaits one of the waits below; the engine resumes
// it on its frame loop. Nothing blocks.
//
//   Routine Blink(Image& image) {
//       co_await WaitForSeconds{0.5f};
//       image.gameObject().SetActive(false);
//   }

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class Component;
class Log;
struct FrameTime;

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;             // GameSeconds / RealSeconds: how long
    std::function<bool()> condition;  // Condition
    RoutineId routine = 0;            // Routine: the routine to outlive
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
// An awaitable that stores its wait in the routine's promise and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(RoutineWait::Kind kind, double seconds = 0.0, std::function<bool()> condition = {},
                        RoutineId routine = 0) {
    RoutineWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    wait.condition = std::move(condition);
    wait.routine = routine;
    return {std::move(wait)};
}
}  // namespace detail

// Resume in the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::NextFrame); }
};
// Resume in the first frame at least `seconds` of game time later (scaled time).
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::GameSeconds, seconds); }
};
// Resume in the first frame at least `seconds` of real time later.
struct WaitForRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::RealSeconds, seconds); }
};
// Resume at the end of this frame, after drawing.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::EndOfFrame); }
};
// Resume in the first frame in which the condition holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::Condition, 0.0, condition); }
};
// Resume once another routine has finished or been stopped.
struct WaitForRoutine {
    RoutineId id;
    detail::WaitAwaiter operator co_await() const { return detail::Wait(RoutineWait::Kind::Routine, 0.0, {}, id); }
};

// Runs every routine of the engine, each owned by a component.
class RoutineScheduler {
public:
    RoutineScheduler(const FrameTime& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over (all but end-of-frame waits).
    void RunFrame();
    // Resumes the routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Real seconds until some routine may go on: exact for timed waits,
    // `pollSeconds` for a wait that must be looked at (the next frame, a
    // condition), infinity when none waits. Game seconds follow the time scale.
    double SecondsUntilNextResume(double pollSeconds) const;

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        long long suspendedFrame = 0;  // frame in which it last suspended
        double resumeAt = 0.0;         // for timed waits
        bool running = false;
        bool finished = false;
    };

    void Resume(Entry& entry);
    bool IsDue(const Entry& entry, bool endOfFrame) const;
    void Sweep();

    const FrameTime& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // nested runs (a routine starting or stopping others)
};

}  // namespace engine
