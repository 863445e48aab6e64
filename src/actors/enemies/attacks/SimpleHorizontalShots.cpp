#include "actors/enemies/attacks/SimpleHorizontalShots.h"

#include "actors/enemies/attacks/EnemyShots.h"
#include "platform/engine/Log.h"

namespace Game::Attacks {

Routine SimpleHorizontalShots::Attack(Models::EnemyConfig& enemyConfig,
                                      Models::EnemyState& enemyState) {
    SetAnimatorStateEvent.Raise(MonsterState::Shoot);
    co_await WaitForSeconds{0.5};
    if (EnemyShots::HorizontalShot(enemyConfig, enemyState, false)) Log::Info("Launched");
    co_await WaitForSeconds{0.5};
    StartMoveAnimationEvent.Raise();
    enemyState.isShooting = false;
}

void SimpleHorizontalShots::AttackLateUpdate(Models::EnemyConfig&, Models::EnemyState&) {}

}  // namespace Game::Attacks
