#pragma once
#include "actors/enemies/projectiles/BaseProjectile.h"

namespace Game::Projectiles {

/// A spinning enemy shot: it flies straight while its sprite turns, clockwise when flying
/// right. It starts tilted by 60 degrees against its spin.
class BoomerangProjectile : public BaseProjectile {
  public:
    /// +1 or -1, the launch direction.
    float scaleDirection = 1.0f;
    float rotationDegreesPerSecond = 360.0f;

    /// The rotation argument is not used: the tilt follows the direction.
    void LaunchProjectile(Vec2 normalizedVelocity, float speed, int damage, float direction,
                          float rotation) override;
    void Update() override;
};

}  // namespace Game::Projectiles
