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

/// The cheap path for fast trigger bodies (bullets, projectiles, and the many kinematic
/// triggers of a level's aliens). Each step it moves them by their velocity and sweeps their
/// boxes against a grid of the world's collider boxes and against the solid cells of tile
/// maps, recording trigger enters and exits like Box2D's sensors do. Targets are tested by
/// their axis-aligned boxes; tile maps are taken as placed by translation only.
///
/// Box2D's pairing rule holds: a dynamic fast body meets every collider, and the kinematic
/// (or static) fast bodies too, which are targets like the world's colliders (placed where
/// they stand at the start of the step); a kinematic or static fast body meets only the
/// colliders of dynamic bodies. Two dynamic fast bodies never meet.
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
    int BodyCount() const { return static_cast<int>(dynamic_.size() + kinematic_.size()); }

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
    // What one body's step needs, packed together (80 bytes: a long level streams thousands
    // of these each step). Its object is its transform's owner.
    struct Body {
        Rigidbody2D* rb = nullptr;
        Transform* transform = nullptr;
        /// The body's one collider with its one shape; nullptr when it has several (those are
        /// swept one by one from the components) or none.
        Collider2D* collider = nullptr;
        Vec2 velocity;
        /// That shape in the object's local space: a box's centre and half extents, or a
        /// circle's centre and radius (half.x).
        Vec2 center;
        Vec2 half;
        /// A kinematic body's box and layer as the step begins: its target box and what its
        /// sweep starts from, taken while its object is at hand.
        Bounds2D box;
        uint64_t serial = 0;  // the one collider's
        int layer = 0;
        bool circle = false;
        /// Moves by its velocity alone: no gravity, drag, force, move, turn or static type.
        bool plain = true;
        bool several = false;
        /// The collider holds overlaps, so its contacts must be checked even with no hit.
        bool contacts = false;

        Object* object() const;
    };
    struct Target {
        const Object* object;
        uint32_t layerBit;
        uint64_t serial;
        /// On a dynamic body: the only kind a kinematic or static fast body meets.
        bool dynamic;
        /// A tile map, met by its solid cells within its box; nullptr for a plain box.
        TilemapCollider2D* tilemap;
        Vec2 cellSize;
    };

    static bool MovesByVelocityAlone(const Rigidbody2D& rb);
    static bool IsDynamic(const Rigidbody2D& rb);
    std::vector<Body>& ListOf(const Rigidbody2D& rb);
    void Load(Body& record);
    void BuildTargets(const std::vector<Collider2D*>& colliders);
    void AddTarget(Collider2D& collider, const Bounds2D& box, bool dynamic,
                   TilemapCollider2D* tilemap = nullptr);
    /// A target whose object, layer and serial are already at hand.
    void AddTarget(Collider2D& collider, const Object* object, int layer, uint64_t serial,
                   const Bounds2D& box, bool dynamic, TilemapCollider2D* tilemap);
    void StepBodies(std::vector<Body>& list, float h, Vec2 gravity, bool dynamicOnly);
    /// Moves a body by the general rules (gravity, drag, forces, moves, turns); returns the move.
    Vec2 Integrate(Body& record, float h, Vec2 gravity);
    /// start is the collider's box now when already known.
    void Sweep(Body& record, Vec2 delta, bool dynamicOnly, const Bounds2D* start);
    void SweepCollider(Collider2D& collider, Vec2 delta, bool dynamicOnly);
    void QueryTargets(const Object* self, int layer, const Bounds2D& start, Vec2 delta,
                      bool dynamicOnly);
    /// The swept box (centre c0, half extents he, swept area) against the solid cells of one
    /// tile map whose box it meets.
    void SweepTilemap(const Target& target, const Bounds2D& box, Vec2 c0, Vec2 he,
                      const Bounds2D& swept, Vec2 delta);
    void RecordEnterExit(Collider2D& collider);

    PhysicsWorld& world_;
    // Dynamic bodies (bullets) move and sweep; kinematic and static ones are also targets.
    std::vector<Body> dynamic_;
    std::vector<Body> kinematic_;
    std::vector<TilemapCollider2D*> tilemaps_;
    std::vector<Collider2D*> targets_;
    std::vector<Target> targetInfo_;
    std::vector<Bounds2D> boxes_;
    std::vector<uint32_t> layerBits_;  // each target's, for the grids to pass over ignored ones
    // The world's colliders and tile maps, then the kinematic fast bodies from bodyTargetsFrom_
    // on, each part in a grid of its own.
    UniformGrid grid_;
    UniformGrid bodyGrid_;
    size_t bodyTargetsFrom_ = 0;
    // The targets on dynamic bodies, all a kinematic fast body can meet (a level's hero among
    // its hundreds of aliens): by their place in targets_.
    std::vector<uint32_t> dynamicTargets_;
    std::vector<Bounds2D> dynamicBoxes_;
    UniformGrid dynamicGrid_;
    std::vector<Hit> hits_;
    std::vector<Collider2D::FastContact> next_;
    std::vector<ColliderShape> shapes_;
};
