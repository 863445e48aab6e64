#include "actors/enemies/attacks/ShootAtPlayer.h"

#include "actors/enemies/attacks/EnemyShots.h"

namespace Game::Attacks {

Routine ShootAtPlayer::Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) {
    SetAnimatorStateEvent.Raise(MonsterState::Shoot);
    co_await WaitForSeconds{0.5};
    EnemyShots::AimedShot(enemyConfig, enemyState, EnemyShots::HeroCentre(enemyState));
    co_await WaitForSeconds{0.5};
    StartMoveAnimationEvent.Raise();
    AttackFinishedEvent.Raise();
}

void ShootAtPlayer::AttackLateUpdate(Models::EnemyConfig&, Models::EnemyState&) {}

}  // namespace Game::Attacks
