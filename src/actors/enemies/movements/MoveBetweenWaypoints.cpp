#include "actors/enemies/movements/MoveBetweenWaypoints.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Game::Movements {

namespace {
constexpr float kReached = 0.1f;

float XOf(const Ref<Object>& point, float fallback) {
    Object* o = point.Get();
    return o ? o->transform.Position().x : fallback;
}
}  // namespace

void MoveBetweenWaypoints::Move(EnemyController& enemyController, Models::EnemyConfig& enemyConfig,
                                Models::EnemyState& enemyState) const {
    Transform& t = *enemyState.transform;
    const Vec2 here = t.Position();
    const Vec2 next = StepTowards(here, enemyState.target, enemyConfig.speed * Time::deltaTime);
    enemyState.direction = DirectionOf(here.x, next.x);
    Turn(enemyController, enemyConfig, enemyState);
    t.SetPosition(next);
    if (std::fabs(next.x - enemyState.target.x) < kReached) {
        if (enemyState.targetName == "waypoint1") {
            enemyState.target = {XOf(enemyConfig.wayPoint2, next.x), next.y};
            enemyState.targetName = "waypoint2";
        } else {
            enemyState.target = {XOf(enemyConfig.wayPoint1, next.x), next.y};
            enemyState.targetName = "waypoint1";
        }
    }
}

}  // namespace Game::Movements
