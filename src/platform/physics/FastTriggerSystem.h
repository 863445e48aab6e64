#pragma once
#include <vector>

#include "platform/physics/Bounds2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/UniformGrid.h"

class PhysicsWorld;
class Rigidbody2D;
class TilemapCollider2D;

/// The cheap path for fast trigger bodies (bullets, projectiles). Each step it moves them by
/// their velocity and sweeps their boxes against a grid of the world's collider boxes and
/// against the solid cells of tile maps, recording trigger enters and exits like Box2D's
/// sensors do. Targets are tested by their axis-aligned boxes; tile maps are taken as placed
/// by translation only.
class FastTriggerSystem {
  public:
    explicit FastTriggerSystem(PhysicsWorld& world) : world_(world) {}

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddTilemap(TilemapCollider2D& tilemap);
    void RemoveTilemap(TilemapCollider2D& tilemap);
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

    /// Moves every fast body by one step of h seconds, after Box2D's step, and records the
    /// trigger enters and exits of its colliders. colliders are the world's registered ones.
    void Step(float h, Vec2 gravity, const std::vector<Collider2D*>& colliders);
    /// Records an exit for every overlap the fast collider holds (it is leaving the world).
    void ReleaseContacts(Collider2D& collider);

  private:
    struct Hit {
        float t;
        bool atEnd;
        Collider2D* collider;
    };
    void BuildTargets(const std::vector<Collider2D*>& colliders);
    void Sweep(Collider2D& collider, Vec2 delta);
    void SweepTilemaps(const Collider2D& collider, const Bounds2D& start, Vec2 delta);
    void RecordEnterExit(Collider2D& collider);

    PhysicsWorld& world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<TilemapCollider2D*> tilemaps_;
    std::vector<Collider2D*> targets_;
    std::vector<Bounds2D> boxes_;
    UniformGrid grid_;
    std::vector<Hit> hits_;
    std::vector<Collider2D::FastContact> next_;
};
