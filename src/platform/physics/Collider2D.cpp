#include "platform/physics/Collider2D.h"

#include <atomic>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseMapper.h"

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Object& Collision2D::GetObject() const { return collider->GetObject(); }

Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { PhysicsWorld::Instance().AddCollider(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Instance().RemoveCollider(*this); }

void Collider2D::MarkShapeChanged() {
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
    bool any = false;
    Bounds2D b;
    auto add = [&](Bounds2D piece) {
        b = any ? b.Union(piece) : piece;
        any = true;
    };
    for (const ColliderShape& s : shapes) {
        if (s.circle) {
            float r = s.radius * pose.MaxScale();
            Vec2 c = pose.Map(s.center);
            add({{c.x - r, c.y - r}, {c.x + r, c.y + r}});
            continue;
        }
        Vec2 p = pose.Map(s.corners[0]);
        Bounds2D piece{p, p};
        for (int i = 1; i < 4; ++i) piece = piece.Union(Bounds2D{pose.Map(s.corners[i]), pose.Map(s.corners[i])});
        add(piece);
    }
    if (!any) {
        Vec2 p = GetTransform().Position();
        return {p, p};
    }
    return b;
}
