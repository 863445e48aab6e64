#include "actors/enemies/attacks/TripleHorizontalShot.h"

#include "actors/enemies/attacks/EnemyShots.h"

namespace Game::Attacks {

Routine TripleHorizontalShot::Attack(Models::EnemyConfig& enemyConfig,
                                     Models::EnemyState& enemyState) {
    SetAnimatorStateEvent.Raise(MonsterState::Idle);
    co_await WaitForSeconds{0.5};
    SetAnimatorStateLoopEvent.Raise(MonsterState::Shoot, true);
    for (int shot = 0; shot < 3; ++shot) {
        EnemyShots::HorizontalShot(enemyConfig, enemyState, true);
        co_await WaitForSeconds{0.2};
    }
    SetAnimatorStateEvent.Raise(MonsterState::Idle);
    co_await WaitForSeconds{0.5};
    StartMoveAnimationEvent.Raise();
    AttackFinishedEvent.Raise();
}

void TripleHorizontalShot::AttackLateUpdate(Models::EnemyConfig&, Models::EnemyState&) {}

}  // namespace Game::Attacks
