#pragma once
#include "actors/enemies/movements/BaseMovement.h"

namespace Game::Movements {

/// The path: walks from point to point of enemyWaypoints (wrapping round), and jumps on a
/// ballistic arc whenever the next point is more than one unit higher or lower.
class MoveOrJumpBetweenWaypoints : public BaseMovement {
  public:
    void Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
              Models::EnemyState& enemyState) const override;
    /// Lands an overrun flight on its point; on reaching a point, aims for the next one.
    void UpdateWaypoint(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
                        Models::EnemyState& enemyState) const;
    /// Sets up the jump from the current position to point (velocity, acceleration, flight
    /// time) and logs its numbers.
    static void StartJump(Vec2 from, Vec2 point, float timeFromLowToHigh,
                          Models::EnemyState& enemyState);
};

}  // namespace Game::Movements
