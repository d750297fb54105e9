/*
 * Turns elapsed time into eased progress and feeds it to stored closures that write values or, for
 * delayed calls, simply waits and then calls back. The factory methods build a tween and hand it
 * to the manager's list; Advance then moves it through its delay, its loops and its completion.
 * Killing or finishing only clears a tween's alive flag, and the object stays in the list until
 * the sweep at the end of Advance. References handed out by the factories therefore hold until
 * that sweep removes the tween.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Evaluate(Ease ease, float t) {
    // Late or early times pin to the ends of the curve, but the Back curves still return results
    // outside 0 to 1 in between.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The second half mirrors the first around the midpoint: t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // Dips below zero before rising: t = 0.5 gives about -0.088, so the value first moves away
        // from its target.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBackOvershoot * 1.525f;
            const float u = t * 2.0f;
            // Each half runs on doubled time, and both give 0.5 at t = 0.5, so the curve has no
            // jump where they meet.
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
    }
    return t;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenManager::To(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                        float duration) {
    auto tween = std::make_unique<Tween>();
    tween->target_ = target;
    tween->duration_ = duration;
    // The start value lives inside the closure, hence mutable. It is read on the first apply, not
    // here, so changes made to the value during the delay are respected.
    tween->apply_ = [get = std::move(get), set = std::move(set), to, from = 0.0f](float eased, bool first) mutable {
        if (first) from = get();
        // std::lerp ends exactly on the target; from + (to - from) can miss it by a rounding step.
        set(std::lerp(from, to, eased));
    };
    return Add(std::move(tween));
}

Tween& TweenManager::To(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                        float duration) {
    auto tween = std::make_unique<Tween>();
    tween->target_ = target;
    tween->duration_ = duration;
    tween->apply_ = [get = std::move(get), set = std::move(set), to, from = Vector2{}](float eased,
                                                                                       bool first) mutable {
        if (first) from = get();
        set({std::lerp(from.x, to.x, eased), std::lerp(from.y, to.y, eased)});
    };
    return Add(std::move(tween));
}

Tween& TweenManager::DelayedCall(float delay, std::function<void()> callback, const void* target) {
    auto tween = std::make_unique<Tween>();
    tween->target_ = target;
    tween->duration_ = delay;
    tween->ease_ = Ease::Linear;
    // With no apply function set, Advance only counts the time and Finish runs this callback.
    tween->onComplete_ = std::move(callback);
    return Add(std::move(tween));
}

void TweenManager::Kill(const void* target, bool complete) {
    for (auto& tween : tweens_) {
        // A null target matches nothing here, so delayed calls made without a target can't be
        // stopped this way.
        if (!tween->alive_ || tween->target_ != target || target == nullptr) continue;
        if (complete) {
            // A tween still in its delay has not read its start value yet, so it is told to
            // capture it before jumping to the end.
            if (tween->apply_) tween->apply_(Evaluate(tween->ease_, 1.0f), !tween->started_);
            Finish(*tween);
        } else {
            tween->alive_ = false;
        }
    }
}

void TweenManager::KillAll() {
    for (auto& tween : tweens_) tween->alive_ = false;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& tween) { return tween->alive_ && tween->target_ == target; });
}

std::size_t TweenManager::Count() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->alive_; });
}

float TweenManager::SecondsUntilNextChange() const {
    float soonest = std::numeric_limits<float>::infinity();
    for (const auto& tween : tweens_) {
        if (!tween->alive_) continue;
        // Positive while the delay still runs; otherwise its negation is the time played in the
        // current loop.
        const float waiting = tween->delay_ - tween->elapsed_;
        // A delayed call only acts when its time is up; a value tween in play
        // changes every frame, or at its next step and at the end of each loop.
        float until = waiting > 0.0f ? waiting : tween->apply_ ? 0.0f : tween->duration_ - tween->elapsed_;
        if (waiting <= 0.0f && tween->apply_ && tween->stepSeconds_ > 0.0f) {
            const float played = -waiting;
            // With steps of 0.1, a duration of 0.25 and 0.22 played, the next step is at 0.3; the
            // end at 0.25 comes sooner, leaving 0.03.
            const float nextStep = (std::floor(played / tween->stepSeconds_) + 1.0f) * tween->stepSeconds_;
            until = std::min(nextStep, tween->duration_) - played;
        }
        soonest = std::min(soonest, std::max(0.0f, until));
    }
    return soonest;
}

void TweenManager::Finish(Tween& tween) {
    // Cleared before the callback runs, so a callback that kills the same target skips this tween
    // instead of finishing it twice.
    tween.alive_ = false;
    if (tween.onComplete_) {
        auto callback = std::move(tween.onComplete_);
        callback();
    }
}

void TweenManager::Advance(float gameDelta, float realDelta) {
    // Tweens made by a callback during this pass begin next frame.
    const std::size_t count = tweens_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the heap object, not the list slot, so it survives the list growing
        // when a callback adds a tween.
        Tween& tween = *tweens_[i];
        if (!tween.alive_) continue;
        tween.elapsed_ += tween.realTime_ ? realDelta : gameDelta;
        float playTime = tween.elapsed_ - tween.delay_;
        if (playTime < 0.0f) continue;

        // Whole loops may pass in one long frame; each restarts from the start value.
        while (tween.alive_) {
            // A negative loop count never reaches a last loop; 0 and 1 both play once.
            const bool lastLoop = tween.loops_ >= 0 && tween.loopsDone_ + 1 >= tween.loops_;
            // The small tolerance keeps rounding in the summed frame times from holding the end
            // back another frame.
            const bool loopEnds = playTime + 1e-6f >= tween.duration_;
            // A stepped tween shows the last step it reached.
            const float shownTime =
                tween.stepSeconds_ > 0.0f ? std::floor(playTime / tween.stepSeconds_) * tween.stepSeconds_ : playTime;
            const float progress = tween.duration_ > 0.0f ? std::min(shownTime / tween.duration_, 1.0f) : 1.0f;
            if (tween.apply_) {
                tween.apply_(Evaluate(tween.ease_, loopEnds ? 1.0f : progress), !tween.started_);
            }
            tween.started_ = true;
            if (!loopEnds) break;
            if (lastLoop) {
                Finish(tween);
                break;
            }
            // Carries the surplus into the next loop. With duration 1, three loops and a first
            // frame of 2.5, two loops end here and the third is shown at 0.5. Elapsed time is
            // rewound to just past the delay, so the delay is not repeated.
            ++tween.loopsDone_;
            playTime -= tween.duration_;
            tween.elapsed_ = tween.delay_ + playTime;
            // A zero duration uses up no time, so without this exit an endless tween would never
            // leave the loop; it plays one loop per frame instead.
            if (tween.duration_ <= 0.0f) break;
            // Restarting: the next apply reads the start value again from the first capture.
            if (tween.apply_) tween.apply_(Evaluate(tween.ease_, 0.0f), false);
            if (playTime <= 0.0f) break;
        }
    }
    --depth_;
    std::erase_if(tweens_, [](const auto& tween) { return !tween->alive_; });
}

}  // namespace engine
