#pragma once
#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape.h"

/// Maps an object's local points to world space with one affine map taken once from the
/// parent chain (a sine and cosine per turned transform on it), so the corners of a box cost
/// a multiply-add each however deep the object sits.
class PoseMapper {
  public:
    explicit PoseMapper(const Transform& t) : t_(t), root_(t.Parent() == nullptr) {
        for (const Transform* at = &t; at; at = at->Parent() ? &at->Parent()->transform : nullptr) {
            // This link's own map: rotate(scale(p)) + position; then it follows what is below.
            float c = 1.0f, s = 0.0f;
            if (at->localRotation != 0.0f) {
                const float r = at->localRotation * kDegToRad;
                c = std::cos(r);
                s = std::sin(r);
            }
            const float la = c * at->localScale.x, lb = -s * at->localScale.y;
            const float lc = s * at->localScale.x, ld = c * at->localScale.y;
            const float a = la * a_ + lb * c_, b = la * b_ + lb * d_;
            const float cc = lc * a_ + ld * c_, d = lc * b_ + ld * d_;
            const Vec2 o{la * o_.x + lb * o_.y + at->localPosition.x,
                         lc * o_.x + ld * o_.y + at->localPosition.y};
            a_ = a, b_ = b, c_ = cc, d_ = d, o_ = o;
        }
    }
    /// A local point in world space.
    Vec2 Map(Vec2 local) const {
        return {a_ * local.x + b_ * local.y + o_.x, c_ * local.x + d_ * local.y + o_.y};
    }
    /// The largest absolute world scale factor (for circle radii).
    float MaxScale() const {
        Vec2 s = root_ ? t_.localScale : t_.LossyScale();
        return std::max(std::fabs(s.x), std::fabs(s.y));
    }

    /// The world box around a local axis-aligned box (centre, half extents) or, when circle,
    /// a circle of radius half.x: the packed form the fast path keeps of a collider piece.
    Bounds2D MapBox(Vec2 center, Vec2 half, bool circle) const {
        const Vec2 c = Map(center);
        Vec2 e;
        if (circle) {
            const float r = half.x * MaxScale();
            e = {r, r};
        } else {
            e = {std::fabs(a_) * half.x + std::fabs(b_) * half.y,
                 std::fabs(c_) * half.x + std::fabs(d_) * half.y};
        }
        return {{c.x - e.x, c.y - e.y}, {c.x + e.x, c.y + e.y}};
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
    // World = [a b; c d] local + o.
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f, d_ = 1.0f;
    Vec2 o_;
};
