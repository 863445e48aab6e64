#pragma once
#include "actors/enemies/EnemyConfig.h"
#include "actors/enemies/EnemyState.h"
#include "platform/anim/MonsterState.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace Game::Interfaces {

/// One enemy attack, run as a timed routine. It tells its enemy what to animate and when it is
/// done through the six events; the enemy subscribes before starting the routine. Raising an
/// event nobody listens to does nothing.
class IAttack {
  public:
    virtual ~IAttack() = default;

    /// The attack is over: the enemy stops shooting and aiming and drops the attack.
    Event<> AttackFinishedEvent;
    /// The state's direction changed: the enemy turns to it.
    Event<> Turn;
    /// The enemy goes back to its walk or run animation.
    Event<> StartMoveAnimationEvent;
    /// The monster kit's attack trigger and "Action" flag.
    Event<> SetAnimationAttackEvent;
    /// Plays a state (loop false for Jump, Death and Shoot).
    Event<MonsterState> SetAnimatorStateEvent;
    /// Plays a state with an explicit loop flag.
    Event<MonsterState, bool> SetAnimatorStateLoopEvent;

    /// The attack's routine; config and state belong to the enemy and outlive it.
    virtual Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) = 0;
    /// Called late in every frame while this is the enemy's current attack.
    virtual void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                                  Models::EnemyState& enemyState) = 0;
};

}  // namespace Game::Interfaces
