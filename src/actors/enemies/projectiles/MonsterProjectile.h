#pragma once
#include "actors/enemies/projectiles/BaseProjectile.h"

namespace Game::Projectiles {

/// The straight-flying enemy shot: turned to its flight, mirrored by the launch direction.
class MonsterProjectile : public BaseProjectile {
  public:
    void LaunchProjectile(Vec2 normalizedVelocity, float speed, int damage, float direction,
                          float rotation) override;
};

}  // namespace Game::Projectiles
