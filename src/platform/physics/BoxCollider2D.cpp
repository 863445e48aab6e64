#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

#include "platform/physics/PoseMapper.h"

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

Bounds2D BoxCollider2D::Bounds() const {
    // Called every step for fast triggers: one mapper, four corners, no allocation.
    ColliderShape s = ColliderShape::Box(Offset(), size_);
    PoseMapper pose(GetTransform());
    Vec2 p = pose.Map(s.corners[0]);
    Bounds2D b{p, p};
    for (int i = 1; i < 4; ++i) {
        Vec2 q = pose.Map(s.corners[i]);
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    return b;
}

void BoxCollider2D::LocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Box(Offset(), size_));
}
