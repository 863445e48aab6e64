#include "actors/enemies/attacks/DoubleAnimationAttack.h"

namespace Game::Attacks {

namespace {
constexpr float kDashSpeedFactor = 5.0f;
}

Routine DoubleAnimationAttack::Attack(Models::EnemyConfig& enemyConfig,
                                      Models::EnemyState& enemyState) {
    SetAnimatorStateEvent.Raise(MonsterState::Ready);
    SetAnimationAttackEvent.Raise();
    co_await WaitForSeconds{0.6};
    // The dash: the enemy moves again, five times as fast, while the shooting flag is down.
    StartMoveAnimationEvent.Raise();
    enemyState.isShooting = false;
    enemyConfig.speed *= kDashSpeedFactor;
    co_await WaitForSeconds{0.1};
    enemyState.isShooting = true;
    SetAnimatorStateEvent.Raise(MonsterState::Ready);
    SetAnimationAttackEvent.Raise();
    co_await WaitForSeconds{0.1};
    enemyConfig.speed /= kDashSpeedFactor;
    StartMoveAnimationEvent.Raise();
    AttackFinishedEvent.Raise();
}

void DoubleAnimationAttack::AttackLateUpdate(Models::EnemyConfig&, Models::EnemyState&) {}

}  // namespace Game::Attacks
