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
// so the game does not try to catch up after a hitch.
class RealFrameClock : public FrameClock {
public:
    float NextDelta(int targetFrameRate) override;
    bool IsRealTime() const override { return true; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
