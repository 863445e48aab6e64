#pragma once
#include "platform/engine/Vec2.h"

/// One point where two solid colliders touch, as seen from the collider receiving the
/// callback: normal points from the other collider towards this one.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    /// Negative when the shapes overlap (penetration depth), in world units.
    float separation = 0.0f;
};
