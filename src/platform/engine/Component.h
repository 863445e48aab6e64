#pragma once
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

class Object;
class Transform;
class Collider2D;
struct Collision2D;

/// Behaviour attached to an Object. The engine calls, in this order over an object's life:
/// Awake (once, when first active), OnEnable (each time it becomes active and enabled), Start
/// (once, before its first Update), Update and LateUpdate (each frame while active and enabled),
/// OnDisable (each time it stops being active or enabled), OnDestroy (once, at the end of the
/// frame in which it was destroyed). Routines started by a component stop when it is disabled.
class Component {
  public:
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the component has nothing to do each frame, so the scene
    // stops calling them.
    virtual void Update() { updateIsNoop_ = true; }
    virtual void LateUpdate() { lateUpdateIsNoop_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Physics callbacks, delivered after the physics step (never inside it).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    /// The owning object's name (for messages).
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, and the object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    /// Resumes this component's routines (frame loop only).
    void TickRoutines();
    bool HasRoutines() const { return runner_ && !runner_->Empty(); }
    /// A routine of this component may resume this frame.
    bool RoutinesDue() const { return Time::time >= routinesDue_; }
    /// OnEnable is about to run: a Start set aside while inactive is queued again.
    void NoteEnabling();

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    // The runner's earliest resume time, kept beside the flags the frame's passes read: the
    // routine pass passes over a waiting component without a visit to its runner.
    double routinesDue_ = std::numeric_limits<double>::infinity();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool updateIsNoop_ = false;
    bool lateUpdateIsNoop_ = false;
    bool inRoutineList_ = false;
    bool startParked_ = false;  // waits, out of the scene's start list, to become active
    // Its places in the scene's update, late-update and routine passes (-1: not in it).
    int passSlot_[3] = {-1, -1, -1};
    std::unique_ptr<RoutineRunner> runner_;
};
