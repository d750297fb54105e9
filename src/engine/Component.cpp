/*
 * Ties a component's enabled flag and its routines to the object that owns it. Switching the flag
 * on a live, active object goes through the engine or runs OnDisable; otherwise only the flag
 * changes. Routine calls go to the engine's scheduler with this component as the owner, and
 * without a live owner nothing is started or stopped.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

RectTransform& Component::rectTransform() const { return owner_->Rect(); }

Engine& Component::engine() const { return *owner_->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the hooks run, so OnDisable already sees IsActiveAndEnabled() as false.
    enabled_ = enabled;
    if (!owner_ || !owner_->IsLive() || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        engine().OnComponentAdded(*this);
    } else {
        OnDisable();
        StopAllRoutines();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->IsLive() || !IsActiveAndEnabled()) {
        if (owner_ && owner_->IsLive()) {
            engine().GetLog().Warning("A routine can't start on the inactive object " + owner_->Path());
        }
        return 0;
    }
    return engine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (owner_ && owner_->IsLive()) engine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (owner_ && owner_->IsLive()) engine().Routines().StopAll(this);
}

}  // namespace engine
