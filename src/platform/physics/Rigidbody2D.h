#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

class b2Body;
class Collider2D;

/// A simulated body for its object and the colliders on it (and on children without a body
/// of their own). Dynamic bodies fall and are pushed; their positions and rotations are
/// written back to the Transform after each physics step. Kinematic bodies move by their
/// velocity or MovePosition and push dynamic ones. Moving any body's Transform from game code
/// teleports it at the next step.
///
/// A fast trigger (SetFastTrigger before enabling, for bodies that are many and trigger-only:
/// bullets, projectiles, a level's aliens) has no Box2D body: it moves by its velocity (or its
/// Transform) each fixed step and is swept against the colliders and solid tile-map cells of
/// the world, reporting OnTriggerEnter2D / OnTriggerExit2D to both sides like any trigger.
/// Pairs follow Box2D's rule: a dynamic fast trigger meets everything but another dynamic
/// fast trigger; a kinematic or static one meets only the colliders of dynamic bodies (a
/// bullet meets an alien, an alien meets the hero, neither meets the ground). Fast triggers
/// are not seen by ray casts or overlap queries.
///
/// Settings may be changed at any time; the body is created before the next step or query
/// after the component is enabled and removed when it is disabled or destroyed.
class Rigidbody2D : public Component {
  public:
    enum class BodyType { Dynamic, Kinematic, Static };

    ~Rigidbody2D() override;
    /// Joins the physics world; the body is created before the next step or query.
    void OnEnable() final;
    /// Removes the body at once; its colliders stay as static ones (or join a parent's body).
    void OnDisable() final;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);

    /// Linear velocity in world units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise (no spin while rotation is
    /// frozen).
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Adds a force (newtons) at the centre of mass for the next physics step.
    void AddForce(Vec2 force);
    /// Changes the velocity at once by impulse / mass.
    void AddImpulse(Vec2 impulse);

    /// Multiplier of the world's gravity for this body; default 1.
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Keeps the body from turning under contacts.
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Mass in kilograms, whatever the colliders' areas; default 1.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    /// Slows the linear velocity down over time; default 0.
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    /// Moves the body to a world position over the next physics step, pushing what is in the
    /// way (meant for kinematic bodies). The last call before the step wins.
    void MovePosition(Vec2 worldPosition);
    /// Turns the body to a world angle (degrees) over the next physics step.
    void MoveRotation(float worldDegrees);

    /// The body's world position (the object's until the body exists).
    Vec2 Position() const;
    /// The centre of mass in world space.
    Vec2 WorldCenterOfMass() const;
    /// False while a resting body sleeps; any push, velocity or teleport wakes it.
    bool IsAwake() const;

    bool FastTrigger() const { return fastTrigger_; }
    /// Chooses the cheap trigger path (see the class comment). Changing it while enabled
    /// re-creates the body.
    void SetFastTrigger(bool fast);

    /// The colliders moving with this body (after the next step or query).
    const std::vector<Collider2D*>& AttachedColliders() const { return attached_; }

  private:
    friend class PhysicsWorld;
    friend class FastTriggerSystem;
    /// Tells the fast path a setting changed, when this is a fast trigger body.
    void SettingsChanged();

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    bool fastTrigger_ = false;

    Vec2 pendingForce_;
    bool hasMove_ = false;
    Vec2 moveTarget_;
    bool hasTurn_ = false;
    float turnTarget_ = 0.0f;

    // Owned by the physics world while registered.
    bool registered_ = false;
    bool created_ = false;
    int index_ = -1;
    int fastIndex_ = -1;          // place in the fast-trigger list, for removal in constant time
    bool fastKinematic_ = false;  // which of the fast path's lists holds it
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;
    Vec2 syncedPos_;
    float syncedRot_ = 0.0f;
    Vec2 savedVelocity_;
    float savedAngular_ = 0.0f;
    // Every attached collider is a trigger (such a kinematic body may be carried, not placed).
    bool sensorsOnly_ = false;
    // This step carries it to where its transform was moved.
    bool slid_ = false;
};
