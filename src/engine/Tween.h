#pragma once
// Tweens: a value moved from where it is to a target over a duration with an
// ease, plus delayed calls. They advance on the engine's frame clock.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack
};

// The eased progress for a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

// One running tween; configured right after it is made, like a builder.
class Tween {
public:
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Number of plays; each loop restarts from the start value. -1 repeats forever.
    Tween& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Decorative motion that looks smooth enough at a lower rate: the value
    // moves only every `seconds` of play, and an idle loop sleeps in between.
    Tween& SetStepSeconds(float seconds) {
        stepSeconds_ = seconds;
        return *this;
    }
    // Advance on real time instead of game time.
    Tween& SetRealTime(bool realTime = true) {
        realTime_ = realTime;
        return *this;
    }

    const void* Target() const { return target_; }
    bool IsAlive() const { return alive_; }

private:
    friend class TweenManager;
    using Apply = std::function<void(float eased, bool first)>;

    const void* target_ = nullptr;
    Apply apply_;  // applies the eased progress; captures the start value on its first call
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    float stepSeconds_ = 0.0f;  // 0: the value moves every frame
    int loops_ = 1;
    int loopsDone_ = 0;
    bool started_ = false;
    bool realTime_ = false;
    bool alive_ = true;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

class TweenManager {
public:
    // A float tween from the value `get` gives when the tween begins to `to`.
    Tween& To(const void* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween& To(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
              float duration);
    // Calls back after `delay` seconds (game time unless SetRealTime).
    Tween& DelayedCall(float delay, std::function<void()> callback, const void* target = nullptr);

    // Stops every tween of the target; with `complete`, jumps them to their end and calls back.
    void Kill(const void* target, bool complete = false);
    void KillAll();
    bool IsTweening(const void* target) const;
    std::size_t Count() const;
    // Seconds (as the tweens count them) until one of them next changes
    // anything: 0 while a value moves every frame, the time to its next step
    // for one that moves in steps, infinity without tweens.
    float SecondsUntilNextChange() const;

    void Advance(float gameDelta, float realDelta);

private:
    Tween& Add(std::unique_ptr<Tween> tween);
    static void Finish(Tween& tween);

    std::vector<std::unique_ptr<Tween>> tweens_;
    int depth_ = 0;
};

}  // namespace engine
