#pragma once
#include <array>

#include "platform/engine/Vec2.h"

/// One convex piece of a collider in its object's local space (before the object's scale):
/// a quad (four corners) or a circle.
struct ColliderShape {
    bool circle = false;
    std::array<Vec2, 4> corners{};
    Vec2 center;
    float radius = 0.0f;

    static ColliderShape Box(Vec2 center, Vec2 size) {
        ColliderShape s;
        Vec2 h = size * 0.5f;
        s.corners = {Vec2{center.x - h.x, center.y - h.y}, Vec2{center.x + h.x, center.y - h.y},
                     Vec2{center.x + h.x, center.y + h.y}, Vec2{center.x - h.x, center.y + h.y}};
        s.center = center;
        return s;
    }
    static ColliderShape Circle(Vec2 center, float radius) {
        ColliderShape s;
        s.circle = true;
        s.center = center;
        s.radius = radius;
        return s;
    }
};
