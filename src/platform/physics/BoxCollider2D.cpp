/*
 * Describes a rectangle as one box piece, built the same way for its bounds and for the physics
 * shapes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

#include "platform/physics/PoseMapper.h"

void BoxCollider2D::SetSize(Vec2 size) {
    // An unchanged size returns early and causes no rebuild.
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

Bounds2D BoxCollider2D::Bounds() const {
    // Called often: one mapper, four corners, no allocation.
    return PoseMapper(GetTransform()).MapBounds(ColliderShape::Box(Offset(), size_));
}

void BoxCollider2D::LocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Box(Offset(), size_));
}
