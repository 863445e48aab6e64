#pragma once
#include "actors/enemies/IMovement.h"
#include "platform/engine/Vec2.h"

namespace Game::Movements {

/// Shared by the movements: turning the enemy to its direction, and the step towards a point.
class BaseMovement : public Interfaces::IMovement {
  public:
    /// The enemy's scale = (scale x direction, scale); its health bar (direction, 1).
    void Turn(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
              Models::EnemyState& enemyState) const override;

    /// from moved straight at to by at most maxDistance, landing exactly on it when nearer.
    static Vec2 StepTowards(Vec2 from, Vec2 to, float maxDistance);
    /// +1 when the move goes towards smaller x or stays put, -1 towards larger x.
    static float DirectionOf(float oldX, float newX) { return oldX - newX >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace Game::Movements
