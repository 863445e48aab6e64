#pragma once
#include "platform/engine/Vec2.h"

class Collider2D;

namespace Game::Interfaces {

/// An enemy projectile.
class IProjectile {
  public:
    virtual ~IProjectile() = default;
    /// Sends it off once: unit flight direction, speed, damage to the hero, horizontal mirror
    /// (+1 or -1) and world rotation in degrees.
    virtual void LaunchProjectile(Vec2 normalizedVelocity, float speed, int damage, float direction,
                                  float rotation) = 0;
    /// Another collider entered the projectile's trigger.
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace Game::Interfaces
