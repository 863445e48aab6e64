#include "actors/enemies/movements/MoveTowardsPlayer.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Game::Movements {

void MoveTowardsPlayer::Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
                             Models::EnemyState& enemyState) const {
    Transform& t = *enemyState.transform;
    const Vec2 here = t.Position();
    Object* hero = enemyState.playerTransform.Get();
    const float heroX = hero ? hero->transform.Position().x : here.x;
    const float newX =
        StepTowards({here.x, 0.0f}, {heroX, 0.0f}, enemyConfig.speed * Time::deltaTime).x;
    enemyState.direction = DirectionOf(here.x, newX);
    Turn(enemyController, enemyConfig, enemyState);
    t.SetPosition({newX, here.y});
}

}  // namespace Game::Movements
