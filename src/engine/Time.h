#pragma once
// Frame time as the game sees it, and the clocks that drive the frame loop.

#include <chrono>

namespace engine {

// The times of the current frame. Game time is scaled by timeScale; real time is not.
struct FrameTime {
    float deltaTime = 0.0f;          // game seconds since the previous frame
    float unscaledDeltaTime = 0.0f;  // real seconds since the previous frame
    double time = 0.0;               // game seconds since start
    double realtime = 0.0;           // real seconds since start
    float timeScale = 1.0f;
    long long frameCount = 0;
    int targetFrameRate = 60;  // frames per second the loop paces itself to; <= 0 = unpaced
};

// Gives the length of each frame in real seconds.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Real seconds since the previous call (the first call gives one frame).
    virtual float NextDelta(int targetFrameRate) = 0;
    // Whether the loop must sleep to keep the target frame rate.
    virtual bool IsRealTime() const = 0;
    // The loop is about to sleep this long on purpose (nothing moves): the next
    // frame may be that much longer than a stall would be allowed to count.
    virtual void ExpectWait(double /*seconds*/) {}
    // The time until the next call does not count (the app was away): the next frame is one frame long.
    virtual void Restart() {}
};

// Advances by the same amount every frame: tests and scripted runs.
class FixedFrameClock : public FrameClock {
public:
    explicit FixedFrameClock(float step) : step_(step) {}
    float NextDelta(int) override { return step_; }
    bool IsRealTime() const override { return false; }
    void SetStep(float step) { step_ = step; }

private:
    float step_;
};

// Measures the wall clock; a long stall counts as at most a third of a second,
// so the game does not try to catch up after a hitch. A sleep the loop chose
// counts in full (a stall on top of it as above).
class RealFrameClock : public FrameClock {
public:
    static constexpr float kLongestStall = 1.0f / 3.0f;

    float NextDelta(int targetFrameRate) override;
    bool IsRealTime() const override { return true; }
    void ExpectWait(double seconds) override;
    void Restart() override { started_ = false; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    bool started_ = false;
    float longestNext_ = kLongestStall;
};

}  // namespace engine
