/*
 * Connects a component to its object and scene: enabling and disabling fire matching callbacks,
 * and routines go to a runner created on first use. The enabled flag alone does not mean OnEnable
 * has run; enableCalled_ tracks that and keeps the callbacks paired.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->transform;
}

const std::string& Component::Name() const {
    return object_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an active object or before Awake, only the flag changes and no callback runs here.
    if (!object_ || !object_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        NoteEnabling();
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
        StopAllRoutines();
    }
}

void Component::NoteEnabling() {
    if (startParked_ && object_ && object_->GetScene()) object_->GetScene()->Unpark(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!runner_) {
        runner_ = std::make_unique<RoutineRunner>();
        // Linked before the first routine starts, because RoutinesDue reads the mirrored time
        // rather than asking the runner.
        runner_->MirrorDueTo(&routinesDue_);
    }
    if (!inRoutineList_ && object_ && object_->GetScene())
        object_->GetScene()->RegisterRoutineOwner(this);
    return runner_->Start(std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (runner_) runner_->Stop(id);
}

void Component::StopAllRoutines() {
    if (runner_) runner_->StopAll();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return runner_ && runner_->IsRunning(id);
}

void Component::TickRoutines() {
    if (runner_) runner_->Tick();
}
