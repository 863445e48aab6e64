#pragma once
#include "actors/enemies/IAttack.h"

namespace Game::Attacks {

/// Attack type 3: a pause, then three straight shots along the facing 0.2 s apart.
class TripleHorizontalShot : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;
};

}  // namespace Game::Attacks
