#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class Collider2D;

/// One begin or end of a touch between two colliders, recorded during (or between) steps and
/// delivered after the step. Colliders are held weakly: a pair with a destroyed side is dropped.
struct ContactEvent {
    enum class Kind : uint8_t { Begin, End };

    Kind kind = Kind::Begin;
    /// Either collider is a trigger: delivered as OnTrigger*, else as OnCollision*.
    bool trigger = false;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    /// The bodies' objects when they differ from the colliders' objects (compound bodies).
    Ref<Object> bodyA;
    Ref<Object> bodyB;
    // Solid contacts only, at the begin: points, normal from a to b, velocity of b relative to a.
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    std::array<float, 2> separations{};
    Vec2 normal;
    Vec2 relativeVelocity;
};
