#pragma once
#include "actors/enemies/IAttack.h"

namespace Game::Attacks {

/// Attack type 1: one straight shot at the hero's centre of mass.
class ShootAtPlayer : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;
};

}  // namespace Game::Attacks
