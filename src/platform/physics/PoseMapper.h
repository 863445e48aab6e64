#pragma once
#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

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

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;

  private:
    const Transform& t_;
    bool root_;
    float c_ = 1.0f, s_ = 0.0f;
};
