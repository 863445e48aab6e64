// EnemyController: what the attacks and movements ask it to animate.
#include "actors/enemies/EnemyController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"

namespace {
const char* SkeletalName(MonsterState state, const std::string& shootName) {
    switch (state) {
        case MonsterState::Walk:
            return "Walk";
        case MonsterState::Jump:
            return "Jump";
        case MonsterState::Death:
            return "Die";
        case MonsterState::Shoot:
            return shootName.c_str();
        default:
            return "Idle";  // Run included: the skeletons have no run cycle
    }
}
}  // namespace

void EnemyController::SetAnimatorState(MonsterState state) {
    const bool once =
        state == MonsterState::Jump || state == MonsterState::Death || state == MonsterState::Shoot;
    SetAnimatorState(state, !once);
}

void EnemyController::SetAnimatorState(MonsterState state, bool loop) {
    if (animatorType == AnimatorType::Default) {
        if (Animator* a = _animator.Get()) a->SetInteger("State", static_cast<int>(state));
        return;
    }
    if (AnimationState* s = enemyState.animationState)
        s->SetAnimation(0, SkeletalName(state, enemyConfig.shootAnimationName), loop);
}

void EnemyController::StartMoveAnimation() {
    using Anim = Game::Models::EnemyConfig::MovementAnimation;
    SetAnimatorState(enemyConfig.movementAnimation == Anim::WalkAnimation ? MonsterState::Walk
                                                                          : MonsterState::Run,
                     true);
}

void EnemyController::SetAnimationAttack() {
    if (animatorType != AnimatorType::Default) return;
    if (Animator* a = _animator.Get()) {
        a->SetTrigger("Attack");
        a->SetBool("Action", true);
    }
}

void EnemyController::Turn() {
    const float d = enemyState.direction, s = enemyState.scale;
    // Called on every step of a walk: when the enemy already faces that way (its own scale
    // says so), the bar was counter-mirrored with it and nothing needs touching.
    const Vec2 facing{d * s, s};
    if (GetTransform().localScale == facing) return;
    GetTransform().localScale = facing;
    // Counter-mirrored so the bar never fills backwards.
    if (Object* bar = enemyState.healthBar.Get()) bar->transform.localScale = {d, 1.0f};
}

void EnemyController::CullAnimator() {
    if (animatorType != AnimatorType::Default) return;
    Animator* a = _animator.Get();
    if (!a) return;
    const bool visible = IsPlayerVisible();
    if (a->Enabled() && !visible)
        a->SetEnabled(false);
    else if (!a->Enabled() && visible)
        a->SetEnabled(true);
}
