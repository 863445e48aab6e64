#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;
class TilemapCollider2D;

/// Base of every 2D collider. While enabled and active the collider is part of the physics
/// world: on a Rigidbody2D of its own object or of the nearest parent that has one, or else
/// on a static body of its own at its object's transform. The body and shapes are committed
/// before the next physics step or query (never during a step), and removed when the
/// collider is disabled or destroyed. Shape setters may be called at any time; a changed
/// shape (or a changed object scale, such as turning round) keeps its contacts.
///
/// Contacts reach every active component of the collider's object (and of its Rigidbody2D's
/// object when that is another one) after the step: OnTriggerEnter2D / OnTriggerExit2D when
/// either collider is a trigger, OnCollisionEnter2D / OnCollisionExit2D otherwise.
/// Disabling a collider, or deactivating its object, ends its contacts: the exits are
/// delivered at the next Physics stage to whatever is still active on either side (so only
/// the other side when the whole object went inactive). A destroyed object gets no more
/// callbacks and its pending contacts are dropped on both sides: no exits.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    /// Joins the physics world (committed before the next step or query).
    void OnEnable() final;
    /// Leaves the physics world at once; its contacts end (see the class comment).
    void OnDisable() final;

    /// A trigger reports overlaps and never pushes anything.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Centre of the shape relative to the object's position, in local units.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Surface friction (0 slides freely); default 0.4.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution 0..1; default 0.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The world-space box around the collider at its object's current transform.
    virtual Bounds2D Bounds() const;
    /// The body this collider moves with, or nullptr for a static collider. Known after the
    /// first physics step or query that follows enabling.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    /// Set for a tile-map collider, so the world can treat it apart.
    virtual TilemapCollider2D* AsTilemap() { return nullptr; }
    /// Unique for the life of the process.
    uint64_t Serial() const { return serial_; }

    /// Appends the collider's convex pieces in its object's local space (offset included,
    /// scale not yet applied).
    virtual void LocalShapes(std::vector<ColliderShape>& out) const = 0;

  protected:
    /// Tells the world the shapes changed; they are rebuilt before the next step or query.
    void MarkShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class FastTriggerSystem;
    friend class ContactRecorder;

    struct FastContact {
        uint64_t serial;
        Ref<Collider2D> other;
    };

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    // Owned by the physics world while registered.
    uint64_t serial_;
    Ref<Collider2D> self_;
    bool registered_ = false;
    bool dirty_ = false;
    int index_ = -1;
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* attached_ = nullptr;
    Vec2 builtScale_{1.0f, 1.0f};
    Vec2 syncedPos_;
    float syncedRot_ = 0.0f;
    bool warned_ = false;
    // Triggers of a fast body currently overlapped (fast bodies keep their own contacts).
    std::vector<FastContact> fastContacts_;
};
