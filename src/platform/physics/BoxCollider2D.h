#pragma once
#include "platform/physics/Collider2D.h"

/// A rectangle collider, axis-aligned in its object's space (it turns and scales with the
/// object).
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units; default 1 x 1.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    Bounds2D Bounds() const override;
    void LocalShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};
