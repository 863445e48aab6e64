#pragma once
#include "actors/enemies/IAttack.h"

namespace Game::Attacks {

/// Attack type 2: a fan of halfArcProjectilesNum + 1 straight shots from pointing left through
/// straight up to pointing right, all in the same frame.
class HalfAcrShot : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;
};

}  // namespace Game::Attacks
