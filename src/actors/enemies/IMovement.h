#pragma once
#include "actors/enemies/EnemyConfig.h"
#include "actors/enemies/EnemyState.h"

class EnemyController;

namespace Game::Interfaces {

/// How an enemy moves while it is not attacking. Strategies are stateless: everything they
/// remember lives in the EnemyState, so one may be picked afresh every frame.
class IMovement {
  public:
    virtual ~IMovement() = default;
    /// Applies the state's direction to the enemy's scale and its health bar.
    virtual void Turn(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
                      Models::EnemyState& enemyState) const = 0;
    /// Moves the enemy by one frame.
    virtual void Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
                      Models::EnemyState& enemyState) const = 0;
};

}  // namespace Game::Interfaces
