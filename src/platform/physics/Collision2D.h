#pragma once
#include <array>

#include "platform/engine/Vec2.h"
#include "platform/physics/ContactPoint2D.h"

class Collider2D;
class Object;
class Rigidbody2D;

/// What OnCollisionEnter2D / OnCollisionExit2D receive, built for the receiving side.
/// Pointers are valid during the callback (objects are destroyed at the end of the frame).
struct Collision2D {
    /// The other collider.
    Collider2D* collider = nullptr;
    /// The receiving side's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other collider's body, or nullptr for a collider without one (static).
    Rigidbody2D* rigidbody = nullptr;
    /// Contact points at the start of the contact (none on exit).
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    /// Surface normal, from the other collider towards this one (zero on exit).
    Vec2 normal;
    /// Velocity of the other body relative to this one at the contact, world units per second.
    Vec2 relativeVelocity;

    /// The other collider's object.
    Object& GetObject() const;
};
