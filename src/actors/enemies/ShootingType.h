#pragma once

namespace Game::Models {

/// The attack kinds an enemy can choose from (EnemyConfig::ShootingType).
enum class ShootingType : int {
    SimpleHorizontalShots = 0,
    ShootAtPlayer = 1,
    ShootHalfArc = 2,
    TripleHorizontalShot = 3,
    DoubleAnimationAttack = 4,
    MultipleAttacks = 5,
    AimAndShootAtPlayer = 6,
};

}  // namespace Game::Models
