#pragma once
#include "actors/enemies/movements/BaseMovement.h"

namespace Game::Movements {

/// The patrol: walks at its own height between the x positions of the two patrol points.
class MoveBetweenWaypoints : public BaseMovement {
  public:
    void Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
              Models::EnemyState& enemyState) const override;
};

}  // namespace Game::Movements
