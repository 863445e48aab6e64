#include "actors/enemies/projectiles/MonsterProjectile.h"

#include "actors/enemies/EnemyDevice.h"

namespace Game::Projectiles {

void MonsterProjectile::LaunchProjectile(Vec2 velocity, float launchSpeed, int launchDamage,
                                         float direction, float rotation) {
    damage = launchDamage;
    speed = launchSpeed;
    normalizedVelocity = velocity;
    Transform& t = GetTransform();
    t.SetRotation(rotation);
    const Vec2 s = t.localScale;
    const float grow = inheritSize && EnemyDevice::IsPhone() ? EnemyDevice::EnemyScale() : 1.0f;
    t.localScale = {s.x * direction * grow, s.y * grow};
    Fly();
}

}  // namespace Game::Projectiles
