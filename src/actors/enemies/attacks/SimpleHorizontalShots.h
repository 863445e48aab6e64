#pragma once
#include "actors/enemies/IAttack.h"

namespace Game::Attacks {

/// Attack type 0 (and any kind without a class of its own): the shoot animation, one shot along the
/// facing, and back to moving. It never raises AttackFinishedEvent, so it stays the enemy's attack
/// until the next one replaces it.
class SimpleHorizontalShots : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;
};

}  // namespace Game::Attacks
