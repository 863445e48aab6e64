#pragma once
#include "actors/enemies/IAttack.h"

namespace Game::Attacks {

/// Attack type 4, a melee lunge: a wind-up, a 0.1 s dash at five times the enemy's speed, a second
/// strike, and back to moving. Fires nothing.
class DoubleAnimationAttack : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;
};

}  // namespace Game::Attacks
