#include "actors/enemies/attacks/HalfAcrShot.h"

#include <cmath>

#include "actors/enemies/attacks/EnemyShots.h"

namespace Game::Attacks {

Routine HalfAcrShot::Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) {
    SetAnimatorStateEvent.Raise(MonsterState::Shoot);
    co_await WaitForSeconds{0.5};
    const int n = enemyConfig.halfArcProjectilesNum > 0 ? enemyConfig.halfArcProjectilesNum : 0;
    for (int k = 0; k <= n; ++k) {
        // World directions whatever the facing: from left through up to right.
        const float t =
            n == 0 ? -1.0f : -1.0f + 2.0f * static_cast<float>(k) / static_cast<float>(n);
        EnemyShots::DirectedShot(enemyConfig, enemyState, "Half-arc projectile",
                                 {t, 1.0f - std::fabs(t)});
    }
    co_await WaitForSeconds{0.5};
    StartMoveAnimationEvent.Raise();
    AttackFinishedEvent.Raise();
}

void HalfAcrShot::AttackLateUpdate(Models::EnemyConfig&, Models::EnemyState&) {}

}  // namespace Game::Attacks
