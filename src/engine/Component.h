#pragma once
// The base of every behaviour attached to a scene object, with the lifecycle
// calls the engine makes and the resumable routines the component owns.

#include <string>

#include "engine/Routine.h"

namespace engine {

class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class RectTransform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    RectTransform& rectTransform() const;
    // The engine running this component; only valid once the object is live.
    Engine& engine() const;

    // Disabled components get no per-frame step; their routines stop.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active with all its parents.
    bool IsActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}                              // created (whole scene first)
    virtual void OnEnable() {}                           // becomes active and enabled
    virtual void Start() {}                              // first enabled frame, before the first Update
    virtual void Update() {}                             // every frame while active and enabled
    virtual void OnApplicationPause(bool /*paused*/) {}  // app to background (true) and back (false)
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // What the frame loop asks of every component of every object it draws,
    // answered without a dynamic_cast (on the page those were a sixth of a frame's work).
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    // A RectMask: the object's children are clipped to its rectangle.
    virtual bool ClipsChildren() const { return false; }

    // Starts a routine owned by this component; its first step runs at once.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
