#pragma once
#include "actors/enemies/movements/BaseMovement.h"

namespace Game::Movements {

/// The chase: walks horizontally towards the hero's x, never changing height.
class MoveTowardsPlayer : public BaseMovement {
  public:
    void Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
              Models::EnemyState& enemyState) const override;
};

}  // namespace Game::Movements
