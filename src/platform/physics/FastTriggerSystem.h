#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/UniformGrid.h"

class Object;
class PhysicsWorld;
class Rigidbody2D;
class TilemapCollider2D;
class Transform;

/// The cheap path for fast trigger bodies (bullets, projectiles). Each step it moves them by
/// their velocity and sweeps their boxes against a grid of the world's collider boxes and
/// against the solid cells of tile maps, recording trigger enters and exits like Box2D's
/// sensors do. Targets are tested by their axis-aligned boxes; tile maps are taken as placed
/// by translation only.
///
/// A level holds thousands of these, so each body's step reads one packed record (its
/// velocity and collider shape copied out of the components) and its Transform, and touches
/// the body and collider components only when a setting changed or a contact begins or ends.
class FastTriggerSystem {
  public:
    explicit FastTriggerSystem(PhysicsWorld& world) : world_(world) {}

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Copies the body's settings and its colliders' shapes into its record again; called
    /// whenever one of them changes.
    void Refresh(Rigidbody2D& body);
    void AddTilemap(TilemapCollider2D& tilemap);
    void RemoveTilemap(TilemapCollider2D& tilemap);
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

    /// Moves every fast body by one step of h seconds, after Box2D's step, and records the
    /// trigger enters and exits of its colliders. colliders are the world's registered ones
    /// that are not on fast bodies.
    void Step(float h, Vec2 gravity, const std::vector<Collider2D*>& colliders);
    /// Records an exit for every overlap the fast collider holds (it is leaving the world).
    void ReleaseContacts(Collider2D& collider);

  private:
    struct Hit {
        float t;
        bool atEnd;
        Collider2D* collider;
        uint64_t serial;  // the collider's, copied so that a held contact costs no visit to it
    };
    // What one body's step needs, packed together.
    struct Body {
        Rigidbody2D* rb = nullptr;
        Object* object = nullptr;
        Transform* transform = nullptr;
        /// The body's one collider with its one shape; nullptr when it has several (those are
        /// swept one by one from the components) or none.
        Collider2D* collider = nullptr;
        ColliderShape shape;
        Vec2 velocity;
        /// Moves by its velocity alone: no gravity, drag, force, move, turn or static type.
        bool plain = true;
        bool several = false;
        /// The collider holds overlaps, so its contacts must be checked even with no hit.
        bool contacts = false;
    };
    struct Target {
        const Object* object;
        int layer;
        uint64_t serial;
    };

    static bool MovesByVelocityAlone(const Rigidbody2D& rb);
    void Load(Body& record);
    void BuildTargets(const std::vector<Collider2D*>& colliders);
    /// Moves a body by the general rules (gravity, drag, forces, moves, turns); returns the move.
    Vec2 Integrate(Body& record, float h, Vec2 gravity);
    void Sweep(Body& record, Vec2 delta);
    void SweepCollider(Collider2D& collider, Vec2 delta);
    void QueryTargets(const Object* self, int layer, const Bounds2D& start, Vec2 delta);
    void SweepTilemaps(int layer, const Bounds2D& start, Vec2 delta);
    void RecordEnterExit(Collider2D& collider);

    PhysicsWorld& world_;
    std::vector<Body> bodies_;
    std::vector<TilemapCollider2D*> tilemaps_;
    std::vector<Collider2D*> targets_;
    std::vector<Target> targetInfo_;
    std::vector<Bounds2D> boxes_;
    UniformGrid grid_;
    std::vector<Hit> hits_;
    std::vector<Collider2D::FastContact> next_;
    std::vector<ColliderShape> shapes_;
};
