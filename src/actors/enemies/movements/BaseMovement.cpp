#include "actors/enemies/movements/BaseMovement.h"

#include "actors/enemies/EnemyController.h"

namespace Game::Movements {

void BaseMovement::Turn(EnemyController& enemyController, Models::EnemyConfig&,
                        Models::EnemyState&) const {
    enemyController.Turn();
}

Vec2 BaseMovement::StepTowards(Vec2 from, Vec2 to, float maxDistance) {
    const Vec2 d = to - from;
    const float length = d.Length();
    if (length <= maxDistance || length == 0.0f) return to;
    return from + d / length * maxDistance;
}

}  // namespace Game::Movements
