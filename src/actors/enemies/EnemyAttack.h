#pragma once
#include "actors/enemies/ShootingType.h"
#include "platform/engine/Object.h"

class SpriteRenderer;

namespace Game::Models {

/// One attack an enemy may choose; its numbers are copied into the enemy's EnemyConfig when
/// it is chosen.
struct EnemyAttack {
    ShootingType attackType = ShootingType::SimpleHorizontalShots;
    /// Authored but not read: the enemy's own waitSecondsBetweenShots paces its attacks.
    float attackCooldown = 0.0f;
    /// The projectile this attack fires (none for the lunge).
    Prefab attackProjectile;
    int damage = 0;
    float projectileSpeed = 0.0f;
    int halfArcProjectilesNum = 0;
    /// The sprite whose bounds' centre is the muzzle point.
    Ref<SpriteRenderer> headRenderer;
};

}  // namespace Game::Models
