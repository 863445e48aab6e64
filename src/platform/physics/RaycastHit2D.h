#pragma once
#include "platform/engine/Vec2.h"

class Collider2D;

/// The result of a ray cast: collider is nullptr when nothing was hit (the hit converts to
/// false). The pointer is valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    /// Surface normal at the hit point, pointing out of the hit shape.
    Vec2 normal;
    /// Distance from the ray's origin to the point.
    float distance = 0.0f;
    /// distance / the ray's length, 0..1.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};
