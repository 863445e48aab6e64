// PhysicsWorld: ray casts and overlap queries.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

using physics_math::FromB2;
using physics_math::ToB2;

namespace {
// Also turns an infinite distance into a finite end point.
constexpr float kMaxRayLength = 1e5f;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The filter shared by rays and overlaps: a live collider, triggers only on request, and a layer
// whose bit is in the mask.
bool Accepts(b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
    Collider2D* c = ColliderOf(f);
    if (!c || c->GetObject().IsDestroyed()) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return (Layers::Bit(c->GetObject().layer) & layerMask) != 0;
}

// Box2D reports fixtures in no fixed order, but each accepted hit shortens the ray, so the last
// one stored is the closest.
class ClosestRay : public b2RayCastCallback {
  public:
    ClosestRay(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // -1 tells Box2D to ignore this fixture and go on with the ray unshortened.
        if (!Accepts(f, mask_, triggers_)) return -1.0f;
        hit.collider = ColliderOf(f);
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        return fraction;  // clip the ray: only closer shapes are reported from now on
    }
    RaycastHit2D hit;

  private:
    uint32_t mask_;
    bool triggers_;
};

// Box2D offers fixtures whose bounding boxes touch the query box; each is then tested exactly.
// Returning true continues the search, false ends it.
class ShapeOverlap : public b2QueryCallback {
  public:
    ShapeOverlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool triggers,
                 bool first, std::vector<Collider2D*>& out)
        : shape_(shape), xf_(xf), mask_(mask), triggers_(triggers), first_(first), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask_, triggers_)) return true;
        Collider2D* c = ColliderOf(f);
        // A collider with several fixtures is listed once. Entries already in out before the query
        // are skipped too.
        if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        const b2Transform& fx = f->GetBody()->GetTransform();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (!b2TestOverlap(&shape_, 0, f->GetShape(), i, xf_, fx)) continue;
            out_.push_back(c);
            return !first_;
        }
        return true;
    }

  private:
    const b2Shape& shape_;
    const b2Transform& xf_;
    uint32_t mask_;
    bool triggers_;
    bool first_;
    std::vector<Collider2D*>& out_;
};
}  // namespace

// Flushes first so that colliders enabled or changed since the last step are seen. Colliders on
// fast trigger bodies have no fixtures and are not found.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                   bool hitTriggers) {
    Flush();
    float len = direction.Length();
    if (len < 1e-9f || !(distance > 0.0f)) return {};
    distance = std::min(distance, kMaxRayLength);
    // The direction need not be unit length: (3, 4) with distance 10 is scaled by 10 / 5 and ends
    // at origin + (6, 8).
    Vec2 end = origin + direction * (distance / len);
    ClosestRay cb(layerMask, hitTriggers);
    world_.RayCast(&cb, ToB2(origin), ToB2(end));
    // The fraction refers to the capped length: 0.25 of 10 is 2.5.
    if (cb.hit.collider) cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

// Results are appended; out is not cleared.
void PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                           bool hitTriggers, bool firstOnly, std::vector<Collider2D*>& out) {
    Flush();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ShapeOverlap cb(shape, xf, layerMask, hitTriggers, firstOnly, out);
    world_.QueryAABB(&cb, box);
}
