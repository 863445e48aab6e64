/*
 * Describes a circle as one piece, built the same way for its bounds and for the physics shapes.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/PoseMapper.h"

void CircleCollider2D::SetRadius(float radius) {
    // An unchanged radius returns early, sparing a rebuild.
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

Bounds2D CircleCollider2D::Bounds() const {
    return PoseMapper(GetTransform()).MapBounds(ColliderShape::Circle(Offset(), radius_));
}

void CircleCollider2D::LocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Circle(Offset(), radius_));
}
