#pragma once
#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape.h"

/// Maps an object's local points to world space. Root transforms (the common case for bodies)
/// use one sine/cosine for every point; children go through the parent chain.
class PoseMapper {
  public:
    explicit PoseMapper(const Transform& t) : t_(t), root_(t.Parent() == nullptr) {
        if (root_ && t.localRotation != 0.0f) {
            float r = t.localRotation * kDegToRad;
            c_ = std::cos(r);
            s_ = std::sin(r);
        }
    }
    /// A local point in world space.
    Vec2 Map(Vec2 local) const {
        if (!root_) return t_.TransformPoint(local);
        Vec2 p{local.x * t_.localScale.x, local.y * t_.localScale.y};
        return Vec2{p.x * c_ - p.y * s_, p.x * s_ + p.y * c_} + t_.localPosition;
    }
    /// The largest absolute world scale factor (for circle radii).
    float MaxScale() const {
        Vec2 s = root_ ? t_.localScale : t_.LossyScale();
        return std::max(std::fabs(s.x), std::fabs(s.y));
    }

    /// The world box around one local collider piece.
    Bounds2D MapBounds(const ColliderShape& s) const {
        if (s.circle) {
            float r = s.radius * MaxScale();
            Vec2 c = Map(s.center);
            return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
        }
        Vec2 p = Map(s.corners[0]);
        Bounds2D b{p, p};
        for (int i = 1; i < 4; ++i) {
            Vec2 q = Map(s.corners[i]);
            b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
            b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
        }
        return b;
    }

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;

  private:
    const Transform& t_;
    bool root_;
    float c_ = 1.0f, s_ = 0.0f;
};
