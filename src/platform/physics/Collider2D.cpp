/*
 * Ties a collider's state to the physics world. Enabling registers it, disabling removes it, and
 * the setters store their value before marking it dirty. The general Bounds works from whatever
 * pieces LocalShapes supplies.
 */
#include "platform/physics/Collider2D.h"

#include <atomic>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseMapper.h"

namespace {
// Counting starts at 1, which leaves 0 free to mean an unknown serial; the atomic increment keeps
// numbers distinct across threads.
std::atomic<uint64_t> nextSerial{1};
}

Object& Collision2D::GetObject() const {
    return collider->GetObject();
}

Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Instance().RemoveCollider(*this);
}

void Collider2D::MarkShapeChanged() {
    // Before registration only the stored value changes.
    if (registered_) PhysicsWorld::Instance().MarkDirty(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    MarkShapeChanged();
}

Bounds2D Collider2D::Bounds() const {
    std::vector<ColliderShape> shapes;
    LocalShapes(shapes);
    PoseMapper pose(GetTransform());
    // Without pieces the box shrinks to a point at the object's position, offset ignored.
    if (shapes.empty()) {
        Vec2 p = GetTransform().Position();
        return {p, p};
    }
    Bounds2D b = pose.MapBounds(shapes[0]);
    for (size_t i = 1; i < shapes.size(); ++i) b = b.Union(pose.MapBounds(shapes[i]));
    return b;
}
