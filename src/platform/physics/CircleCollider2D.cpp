#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/PoseMapper.h"

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

Bounds2D CircleCollider2D::Bounds() const {
    PoseMapper pose(GetTransform());
    Vec2 c = pose.Map(Offset());
    float r = radius_ * pose.MaxScale();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

void CircleCollider2D::LocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Circle(Offset(), radius_));
}
