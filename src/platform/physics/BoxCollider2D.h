#pragma once
#include "platform/physics/Collider2D.h"

/// A rectangle collider, axis-aligned in its object's space (it turns and scales with the
/// object).
class BoxCollider2D : public Collider2D {
  public:
    /// Width and height in local units; default 1 x 1.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    /// The world box of the shape at the object's current transform.
    Bounds2D Bounds() const override;
    /// One piece: the shape itself.
    void LocalShapes(std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_{1.0f, 1.0f};
};
