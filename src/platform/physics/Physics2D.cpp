/*
 * Forwards settings and queries to the one PhysicsWorld instance, which holds the state; nothing
 * is kept here. The overlap queries go through two helpers that build a Box2D shape around its own
 * origin, place it with a transform and collect the colliders the world reports. The single-result
 * forms ask for the first hit and take the front of that list, the others ask for them all.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

using physics_math::kDegToRad;
using physics_math::ToB2;

namespace {
PhysicsWorld& W() {
    return PhysicsWorld::Instance();
}

std::vector<Collider2D*> Circle(Vec2 point, float radius, uint32_t mask, bool first) {
    std::vector<Collider2D*> out;
    // Negated so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0.0f)) return out;
    b2CircleShape shape;
    shape.m_radius = radius;
    b2Transform xf(ToB2(point), b2Rot(0.0f));
    W().Overlap(shape, xf, mask, W().QueriesHitTriggers(), first, out);
    return out;
}

std::vector<Collider2D*> Box(Vec2 point, Vec2 size, float angle, uint32_t mask, bool first) {
    std::vector<Collider2D*> out;
    // Both sides must be positive; a flat, negative or NaN size finds nothing.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return out;
    b2PolygonShape shape;
    // SetAsBox takes half extents: a size of 2 by 1 becomes 1 and 0.5.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    // b2Rot takes radians, so an angle of 90 becomes about 1.571.
    b2Transform xf(ToB2(point), b2Rot(angle * kDegToRad));
    W().Overlap(shape, xf, mask, W().QueriesHitTriggers(), first, out);
    return out;
}
}  // namespace

Vec2 Physics2D::Gravity() {
    return W().Gravity();
}
void Physics2D::SetGravity(Vec2 gravity) {
    W().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    W().IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return W().GetIgnoreLayerCollision(a, b);
}

bool Physics2D::QueriesHitTriggers() {
    return W().QueriesHitTriggers();
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    W().SetQueriesHitTriggers(hit);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return W().Raycast(origin, direction, distance, layerMask, W().QueriesHitTriggers());
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    auto all = Circle(point, radius, layerMask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    return Circle(point, radius, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    auto all = Box(point, size, angle, layerMask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  uint32_t layerMask) {
    return Box(point, size, angle, layerMask, false);
}
