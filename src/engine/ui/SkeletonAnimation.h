#pragma once
// A small stand-in for a skeletal-animation runtime: one picture moved by
// named animations that are plain functions of time, played on track 0 with
// the calls such a runtime offers (set, clear, loop, completion news).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How the picture stands at one moment, relative to its resting place in its rectangle.
struct SkeletonPose {
    Vector2 offset;  // canvas units, y up
    float scale = 1.0f;
    float rotation = 0.0f;  // degrees clockwise on screen
    float alpha = 1.0f;

    constexpr bool operator==(const SkeletonPose&) const = default;
};

// The pose at a progress from 0 (start) to 1 (end) of one play of an animation.
using SkeletonPoseFunction = std::function<SkeletonPose(float progress)>;

// A named animation the graphic can play.
struct SkeletonAnimationClip {
    std::string name;
    float duration = 0.0f;  // seconds of one play
    SkeletonPoseFunction pose;
};

// What a track is playing, as SetAnimation hands it back.
struct TrackEntry {
    std::string animationName;
    bool loop = false;
    float duration = 0.0f;  // seconds of one play
};

class SkeletonAnimation : public Graphic {
public:
    SkeletonAnimation() { raycastTarget = false; }

    // The picture; without one a plain disc of the colour stands in.
    std::shared_ptr<Sprite> sprite;
    // Speeds every animation up or down (1 = as authored).
    float timeScale = 1.0f;
    // Hears the name of the animation each time one play of it ends.
    std::function<void(const std::string& animationName)> onComplete;

    // Registers (or replaces) an animation; durations must be above 0.
    void AddAnimation(const std::string& name, float duration, SkeletonPoseFunction pose);
    const SkeletonAnimationClip* FindAnimation(const std::string& name) const;

    // Starts an animation from its beginning on a track (only track 0 exists).
    // An unknown name or track is logged and changes nothing.
    std::optional<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Stops what the track plays; the picture keeps its pose.
    void ClearTrack(int track);
    // Forgets what was playing and puts the picture back at rest; the animations stay registered.
    void Initialize();

    // What the track plays, if anything.
    std::optional<TrackEntry> Current(int track) const;
    // The name of what the track plays, or "" for nothing.
    std::string CurrentAnimation(int track) const;
    // Seconds since the track's animation started, across loops.
    float TrackTime(int track) const;
    // Whether at least one play of the track's animation has ended.
    bool IsComplete(int track) const;
    const SkeletonPose& CurrentPose() const { return pose_; }

    // Ready-made poses to register: popping in from nothing with an overshoot and a
    // spin, and a gentle breathing with a slow sway that loops seamlessly.
    static SkeletonPose AppearPose(float progress);
    static SkeletonPose IdlePose(float progress);

    void Update() override;
    void Draw(DrawContext& context, const Rect& screenRect) override;

private:
    struct Playing {
        TrackEntry entry;
        SkeletonPoseFunction pose;
        double time = 0.0;  // seconds since the start; double so long loops stay exact
        int playsCompleted = 0;
    };

    // Whether the track exists; logs the operation that asked for a missing one.
    bool IsKnownTrack(int track, const char* operation) const;
    void ApplyPose();
    void LogError(const std::string& text) const;

    std::map<std::string, SkeletonAnimationClip> clips_;
    std::optional<Playing> playing_;
    SkeletonPose pose_;
    // Counts animation changes, so a completion handler that starts another one stops the old loop's news.
    unsigned changes_ = 0;
};

}  // namespace engine
