#pragma once
#include <string>
#include <vector>

#include "actors/enemies/EnemyAttack.h"
#include "actors/enemies/ShootingType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class SpriteRenderer;

namespace Game::Models {

/// One enemy's numbers: authored on its template and partly overwritten by the level's entry
/// (health, damage, coins, patrol and path points).
struct EnemyConfig {
    using ShootingType = Game::Models::ShootingType;
    enum class MovementType : int {
        DefaultMovementBetweenWaypoints = 0,
        MoveTowardsPlayer = 1,
        MoveOrJumpBetweenWaypoints = 2,
    };
    enum class MovementAnimation : int { RunAnimation = 0, WalkAnimation = 1 };

    /// World units per second.
    float speed = 10.0f;
    /// Full health.
    int health = 100;
    /// Value of the dropped coin.
    int coinsDropped = 10;
    /// Cooldown between attacks, counted from each attack's start.
    float waitSecondsBetweenShots = 0.0f;
    /// Copied from the chosen attack.
    float projectileSpeed = 0.0f;
    /// Contact damage, and the chosen attack's damage.
    int enemyDamage = 0;
    /// Copied from the chosen attack.
    int halfArcProjectilesNum = 0;
    MovementType movementType = MovementType::DefaultMovementBetweenWaypoints;
    MovementAnimation movementAnimation = MovementAnimation::RunAnimation;
    std::vector<EnemyAttack> enemyAttacks;
    /// Turning speed of aiming attacks.
    float aimSpeed = 3.0f;
    bool noDeathAnimation = false;
    /// Path of the move-or-jump movement.
    std::vector<Vec2> enemyWaypoints;
    /// Seconds from the lower to the apex of a path jump (shapes every jump's arc).
    float timeFromLowToHighJump = 2.0f;
    /// Authored, not read by the movements.
    float jumpToTopPointTimeDown = 0.2f;
    /// Skeletal animation played for the Shoot state.
    std::string shootAnimationName = "Shoot";
    /// Patrol points (set by the enemy population).
    Ref<Object> wayPoint1;
    Ref<Object> wayPoint2;
    /// Copied from the chosen attack.
    Ref<SpriteRenderer> headRenderer;
    /// Copied from the chosen attack.
    Prefab enemyProjectilePrefab;
    /// Dropped at death.
    Prefab coinPrefab;
};

}  // namespace Game::Models
