#pragma once
#include <algorithm>

#include "platform/engine/Vec2.h"

/// An axis-aligned box in world units (y up), given by its two extreme corners.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    constexpr bool operator==(const Bounds2D&) const = default;
    constexpr Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
    /// Half the size.
    constexpr Vec2 Extents() const { return {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}; }
    /// Closed box: points on the edges are inside.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    /// The smallest box holding both.
    Bounds2D Union(const Bounds2D& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    /// The box moved by an offset.
    constexpr Bounds2D Translated(Vec2 d) const { return {min + d, max + d}; }
    static constexpr Bounds2D FromCenter(Vec2 center, Vec2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
};
