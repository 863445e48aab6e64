#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/FastTriggerSystem.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;
class Engine;
class Rigidbody2D;

/// The one 2D physics world of the process. It is not reset on scene changes: bodies belong
/// to components and leave with them when their scene goes; the settings (gravity, the layer
/// matrix) stay like project settings.
///
/// Each frame the engine's Physics stage calls Simulate(Time::deltaTime): fixed steps of
/// Time::fixedDeltaTime game seconds run from an accumulator, at most MaxStepsPerFrame per
/// frame (the rest is dropped, so a hitch never becomes a burst; time scale 0 runs none).
/// A step: commit created/removed bodies and changed shapes, push Transforms that game code
/// moved into Box2D, step Box2D, write dynamic and kinematic bodies back to their Transforms,
/// move the fast triggers, then deliver the recorded contacts to components. Contacts
/// recorded between steps (a collider disabled by game code) are delivered at the next
/// Physics stage. Main thread only.
class PhysicsWorld {
  public:
    /// The world (created on first use, never destroyed so late component teardown is safe).
    static PhysicsWorld& Instance();

    /// Hooks the world into the engine's Physics stage. Done by itself on the current engine
    /// whenever a body or collider registers and the world is not hooked into that engine yet;
    /// calling it again is harmless.
    void AttachTo(Engine& engine);
    /// Runs the fixed steps due after dt more game seconds; returns how many ran.
    int Simulate(float dt);
    /// Runs one fixed step now.
    void Step();
    /// Commits pending bodies and shape changes (done before every step and query).
    void Flush();
    /// Delivers the contacts recorded so far to components.
    void Dispatch();

    /// World gravity (see Physics2D).
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// The most fixed steps one frame runs; default 5 (Time::maximumDeltaTime's worth).
    int MaxStepsPerFrame() const { return maxSteps_; }
    /// At least 1.
    void SetMaxStepsPerFrame(int steps);
    /// The layer collision matrix (see Physics2D::IgnoreLayerCollision).
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers a layer ignores, one bit each (none for a layer out of range).
    uint32_t IgnoredLayers(int layer) const {
        return layer >= 0 && layer < static_cast<int>(ignore_.size())
                   ? ignore_[static_cast<size_t>(layer)]
                   : 0u;
    }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    /// Whether queries report triggers (see Physics2D).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// Default gravity, an empty layer matrix, 5 steps per frame, triggers unseen by queries,
    /// an empty accumulator and no undelivered contacts (tests).
    void ResetSettings();

    /// Bodies in Box2D (static bodies of plain colliders included) and fast triggers.
    int BodyCount() const { return world_.GetBodyCount(); }
    int FastBodyCount() const { return fast_.BodyCount(); }
    /// A fast trigger body's settings changed (its step works from a copy of them).
    void FastBodyChanged(Rigidbody2D& body) { fast_.Refresh(body); }
    /// The Box2D world itself, for debugging views and measurements; do not create or destroy
    /// bodies in it behind the components' backs.
    b2World& Box2D() { return world_; }

    /// Closest non-ignored collider along the ray (see Physics2D::Raycast).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                         bool hitTriggers);
    /// Colliders whose shapes overlap the shape placed at xf; stops at the first when asked.
    void Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask, bool hitTriggers,
                 bool firstOnly, std::vector<Collider2D*>& out);

    /// A Rigidbody2D was enabled: its body is created at the next Flush.
    void AddBody(Rigidbody2D& body);
    /// A Rigidbody2D was disabled or destroyed: its body goes now (never called during a step).
    void RemoveBody(Rigidbody2D& body);
    /// A collider was enabled: its shapes are built at the next Flush.
    void AddCollider(Collider2D& collider);
    /// A collider was disabled or destroyed: its shapes (and own static body) go now.
    void RemoveCollider(Collider2D& collider);
    /// A collider's shape or settings changed: rebuilt at the next Flush, in place if it can.
    void MarkDirty(Collider2D& collider);
    /// Pushes a body's type and fixed-rotation setting into Box2D.
    void ApplyBodySettings(Rigidbody2D& body);
    /// Gives a dynamic body the mass it asks for, keeping its shapes' centre and inertia.
    void ApplyMass(Rigidbody2D& body);

    /// Queues a begin or end for delivery after the step (the recorders' entry point).
    void Record(ContactEvent event) { events_.push_back(std::move(event)); }
    /// Queues a trigger begin or end between two colliders; nothing when either object is
    /// destroyed.
    void RecordTrigger(Collider2D& a, Collider2D& b, bool begin);
    /// The object of the collider's body when that is another object than the collider's.
    static Ref<Object> BodyObjectOf(const Collider2D& collider);

  private:
    PhysicsWorld();
    void EnsureAttached();
    void RefilterAll();
    void CreateBody(Rigidbody2D& body);
    void Rebuild(Collider2D& collider);
    bool UpdateShapesInPlace(Collider2D& collider);
    void Detach(Collider2D& collider);
    // colliders_ holds the registered colliders that are not on a fast trigger body.
    void ListCollider(Collider2D& collider);
    void UnlistCollider(Collider2D& collider);
    void Attach(Collider2D& collider, Rigidbody2D* body);
    void CreateFixtures(Collider2D& collider);
    void RefreshSensorsOnly(Rigidbody2D& body);
    Rigidbody2D* FindBody(const Collider2D& collider) const;
    void SyncBeforeStep(float h);
    void SyncAfterStep();
    void Deliver(const ContactEvent& event);

    b2World world_;
    ContactRecorder recorder_;
    FastTriggerSystem fast_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> delivering_;
    std::array<uint32_t, 32> ignore_{};
    double accumulator_ = 0.0;
    int maxSteps_ = 5;
    bool queriesHitTriggers_ = false;
    bool dispatching_ = false;
    Engine* engine_ = nullptr;
    std::weak_ptr<int> hookAlive_;
};
