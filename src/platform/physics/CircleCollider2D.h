#pragma once
#include "platform/physics/Collider2D.h"

/// A circle collider; its radius grows with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
  public:
    /// Radius in local units; default 0.5.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    /// The world box of the shape at the object's current transform.
    Bounds2D Bounds() const override;
    /// One piece: the shape itself.
    void LocalShapes(std::vector<ColliderShape>& out) const override;

  private:
    float radius_ = 0.5f;
};
