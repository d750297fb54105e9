/*
 * Plays one named animation at a time by turning elapsed time into a progress from 0 to 1 and
 * asking the clip's pose function for a pose. A clip has to be added before SetAnimation can start
 * it; Update then advances the time, refreshes pose_ and reports ended plays. Draw takes the
 * animation's state from pose_ alone, so the last pose stays on screen after ClearTrack. The
 * completion handler may call back into this class, which is why the calls that start or stop an
 * animation count up changes_.
 */
#include "engine/ui/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

void SkeletonAnimation::AddAnimation(const std::string& name, float duration, SkeletonPoseFunction pose) {
    // Written as a negated test so that NaN is refused too. Update and ApplyPose divide by the
    // duration and rely on it being finite and above 0.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        LogError("The animation '" + name + "' needs a duration above 0; it was not added");
        return;
    }
    if (!pose) {
        LogError("The animation '" + name + "' has no pose function; it was not added");
        return;
    }
    clips_[name] = SkeletonAnimationClip{name, duration, std::move(pose)};
}

const SkeletonAnimationClip* SkeletonAnimation::FindAnimation(const std::string& name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

std::optional<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!IsKnownTrack(track, "play an animation")) return std::nullopt;
    const SkeletonAnimationClip* clip = FindAnimation(name);
    if (!clip) {
        LogError("There is no animation '" + name + "' on " + gameObject().Path());
        return std::nullopt;
    }
    // Holds its own copy of the pose function, so replacing the clip later doesn't alter the play
    // in progress. Starting the same name again also resets the time and the count of ended plays.
    playing_ = Playing{TrackEntry{clip->name, loop, clip->duration}, clip->pose};
    ++changes_;
    // Shows the first pose at once; otherwise the old pose would stay until the next Update.
    ApplyPose();
    return playing_->entry;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (!IsKnownTrack(track, "clear")) return;
    playing_.reset();
    ++changes_;
}

void SkeletonAnimation::Initialize() {
    playing_.reset();
    ++changes_;
    pose_ = SkeletonPose{};
}

std::optional<TrackEntry> SkeletonAnimation::Current(int track) const {
    if (track != 0 || !playing_) return std::nullopt;
    return playing_->entry;
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    auto current = Current(track);
    return current ? current->animationName : std::string{};
}

float SkeletonAnimation::TrackTime(int track) const {
    return track == 0 && playing_ ? static_cast<float>(playing_->time) : 0.0f;
}

bool SkeletonAnimation::IsComplete(int track) const { return track == 0 && playing_ && playing_->playsCompleted > 0; }

void SkeletonAnimation::Update() {
    if (!playing_) return;
    // A negative timeScale counts as 0, so it pauses the animation and never runs it backwards.
    playing_->time += static_cast<double>(engine().Time().deltaTime) * std::max(0.0f, timeScale);
    const double duration = playing_->entry.duration;
    const int plays = static_cast<int>(std::floor(playing_->time / duration));
    // A single play ends once, though its time keeps growing. With a duration of 0.5 and a time of
    // 1.6, plays is 3: a loop owes three completions in total, a single play one.
    const int completed = playing_->entry.loop ? plays : std::min(plays, 1);
    // Must come before the handlers: they see the current pose, and an animation they start isn't
    // overwritten by this one.
    ApplyPose();

    // Each ended play is news, even when a long frame ends several loops at once;
    // a handler that starts another animation ends the news of this one.
    const unsigned change = changes_;
    while (playing_ && changes_ == change && playing_->playsCompleted < completed) {
        // Counted, and the name copied, before the call, because the handler may replace or clear
        // playing_.
        ++playing_->playsCompleted;
        const std::string name = playing_->entry.animationName;
        if (onComplete) onComplete(name);
    }
}

void SkeletonAnimation::ApplyPose() {
    if (!playing_) return;
    const double duration = playing_->entry.duration;
    double progress = playing_->time / duration;
    // A loop starts again from its beginning; a single play holds its last pose.
    progress = playing_->entry.loop ? progress - std::floor(progress) : std::min(progress, 1.0);
    pose_ = playing_->pose(static_cast<float>(progress));
}

void SkeletonAnimation::Draw(DrawContext& context, const Rect& screenRect) {
    Color tint = color;
    tint.a *= context.alpha * std::clamp(pose_.alpha, 0.0f, 1.0f);
    if (tint.a <= 0.0f || pose_.scale <= 0.0f) return;
    const Vector2 size = Vector2{screenRect.width, screenRect.height} * pose_.scale;
    // Pose offsets are in canvas units with y up, so y is flipped and scaleFactor turns them into
    // screen pixels. Scaling works around this centre: a width of 100 at scale 1.1 gains 5 on each
    // side.
    const Vector2 centre = screenRect.Center() + Vector2{pose_.offset.x, -pose_.offset.y} * context.scaleFactor;
    const Rect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    if (sprite && sprite->texture) {
        context.renderer.DrawSprite(*sprite, target, tint, pose_.rotation);
    } else {
        // Half the shorter side as radius gives a disc in a square and a pill otherwise; the
        // pose's rotation isn't used here.
        context.renderer.FillRoundedRect(target, std::min(size.x, size.y) / 2, tint);
    }
}

SkeletonPose SkeletonAnimation::AppearPose(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    SkeletonPose pose;
    pose.scale = Evaluate(Ease::OutBack, t);
    pose.rotation = -180.0f * (1.0f - Evaluate(Ease::OutCubic, t));
    // Fully opaque after a quarter of the play, while the turn from -180 to 0 degrees goes on to
    // the end.
    pose.alpha = std::min(1.0f, t * 4.0f);
    return pose;
}

SkeletonPose SkeletonAnimation::IdlePose(float progress) {
    // Two breaths and one sway per loop, so the loop's ends meet.
    const float angle = kTwoPi * progress;
    SkeletonPose pose;
    // Swings between 0.965 and 1.035; at progress 0.125 the inner angle is a quarter turn and the
    // scale peaks.
    pose.scale = 1.0f + 0.035f * std::sin(2.0f * angle);
    pose.rotation = 3.0f * std::sin(angle);
    return pose;
}

bool SkeletonAnimation::IsKnownTrack(int track, const char* operation) const {
    if (track == 0) return true;
    LogError(std::string("Can't ") + operation + " on track " + std::to_string(track) + " of " + gameObject().Path() +
             ": only track 0 exists");
    return false;
}

void SkeletonAnimation::LogError(const std::string& text) const {
    // Falls back to the current engine while the object has none; with neither, the message is
    // dropped.
    Engine* running = gameObject().GetEngine() ? gameObject().GetEngine() : Engine::Current();
    if (running) running->GetLog().Error(text);
}

}  // namespace engine
