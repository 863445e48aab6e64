#include "actors/enemies/attacks/SpiderSkull.h"

#include <algorithm>
#include <cmath>

#include "actors/enemies/attacks/EnemyShots.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Time.h"

namespace Game::Attacks {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

/// Angle of the line from the aim point to the bone, from +y towards +x, in degrees.
float BoneAngle(Vec2 enemy, const Bone& bone, Vec2 aim) {
    Vec2 v{enemy.x + bone.WorldX() - aim.x, enemy.y + bone.WorldY() - aim.y};
    const float length = v.Length();
    v = length > 1e-5f ? v / length : Vec2{};
    return std::atan2(v.x, v.y) * kRadToDeg;
}
}  // namespace

float SpiderSkull::TurnTowards(float from, float target, float fraction) {
    float delta = std::fmod(target - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * fraction;
}

Routine SpiderSkull::Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) {
    // The bones are ours while aiming: no animation may fight the aim.
    if (enemyState.animationState) enemyState.animationState->SetEmptyAnimations(0.0f);
    enemyState.aimTarget = EnemyShots::HeroCentre(enemyState);
    enemyState.isAiming = true;
    co_await WaitForSeconds{1.0};
    enemyState.isShooting = true;
    SetAnimatorStateEvent.Raise(MonsterState::Shoot);
    co_await WaitForSeconds{0.5};
    EnemyShots::AimedShot(enemyConfig, enemyState, enemyState.aimTarget);
    co_await WaitForSeconds{0.5};
    StartMoveAnimationEvent.Raise();
    AttackFinishedEvent.Raise();
}

void SpiderSkull::AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                                   Models::EnemyState& enemyState) {
    if (!enemyState.isAiming || !enemyState.transform) return;
    Models::EnemyState& s = enemyState;
    s.aimTarget = EnemyShots::HeroCentre(s);
    const Vec2 p = s.transform->Position();
    s.direction = p.x - s.aimTarget.x >= 0.0f ? 1.0f : -1.0f;
    Turn.Raise();
    Skeleton* skeleton = s.skeleton;
    if (skeleton != bonesOf_) {
        bonesOf_ = skeleton;
        head_ = skeleton ? skeleton->FindBone("Head") : nullptr;
        gun_ = skeleton ? skeleton->FindBone("HandGun") : nullptr;
    }
    Bone* head = head_;
    Bone* gun = gun_;
    if (!head || !gun) return;
    if (!s.prevAngleHead) {
        s.prevAngleHead = head->rotation;
        s.prevAngleHeadGun = gun->rotation;
    }
    const float z = s.transform->Rotation();
    const float headTarget = 90.0f - (BoneAngle(p, *head, s.aimTarget) - z) * s.direction;
    const float gunTarget = -90.0f - (BoneAngle(p, *gun, s.aimTarget) - z) * s.direction;
    const float f = std::clamp(enemyConfig.aimSpeed * Time::deltaTime, 0.0f, 1.0f);
    const float headAngle = TurnTowards(*s.prevAngleHead, headTarget, f);
    const float gunAngle = TurnTowards(s.prevAngleHeadGun.value_or(gun->rotation), gunTarget, f);
    head->rotation = headAngle;
    gun->rotation = gunAngle;
    s.prevAngleHead = headAngle;
    s.prevAngleHeadGun = gunAngle;
    // The rest of the skeleton was posed by this frame's animation update.
    skeleton->UpdateWorldTransform(*head);
    skeleton->UpdateWorldTransform(*gun);
}

}  // namespace Game::Attacks
