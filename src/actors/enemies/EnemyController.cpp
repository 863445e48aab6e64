/*
 * Runs an enemy from setup to death. Start gathers the links and the view width that the later
 * steps rely on; after that Update either starts an attack or moves the enemy by one frame. Flags
 * in enemyState steer this: isShooting, set by PerformRandomAttack, holds Update back until
 * OnAttackFinished clears it, and isDead, set by Die, stops both Update and further damage. Damage
 * leads to Die, which starts the coin drop while the object waits for its delayed removal.
 */
#include "actors/enemies/EnemyController.h"

#include <cmath>

#include "actors/Coin.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/Player.h"
#include "actors/enemies/EnemyDevice.h"
#include "actors/enemies/IAttack.h"
#include "actors/enemies/IMovement.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace {
constexpr int kNearnessCheckFrames = 5;
constexpr float kActiveWidths = 1.1f;
// Has to stay longer than kCoinDelay: DropCoin still reads this enemy's config and transform 0.5 s
// after death, which leaves 0.25 s to spare.
constexpr float kRemoveDelay = 0.75f;
constexpr float kCoinDelay = 0.5f;
}  // namespace

// Without a GameController the game counts as running.
bool EnemyController::GamePaused() {
    return GameController::Instance && GameController::Instance->gamePaused;
}

void EnemyController::Start() {
    // The animation seam: a skeleton for the boss kinds, frame animations for the others.
    enemyState.transform = &GetTransform();
    if (animatorType == AnimatorType::Skeletal) {
        skeletonAnimation = GetObject().GetComponentInChildren<SkeletonAnimation>(true);
        if (SkeletonAnimation* s = skeletonAnimation.Get()) {
            enemyState.animationState = &s->State();
            enemyState.skeleton = &s->skeleton;
        }
    } else {
        _animator = GetObject().GetComponentInChildren<Animator>(true);
    }
    // Start by walking to the first way point, or stand where placed without one.
    const Vec2 here = GetTransform().Position();
    Object* wp1 = enemyConfig.wayPoint1.Get();
    // The target keeps the enemy's own height, so only the way point's x matters here.
    enemyState.target = {wp1 ? wp1->transform.Position().x : here.x, here.y};
    enemyState.targetName = "waypoint1";
    SetUpHealthBar();
    // The hero the movements and attacks aim at.
    if (Scene* scene = GetObject().GetScene()) {
        if (Player* p = scene->FindObjectOfType<Player>()) {
            enemyState.player = p;
            enemyState.playerRigidBody2D = p->GetObject().GetComponent<Rigidbody2D>();
            enemyState.playerTransform = &p->GetObject();
        }
    }
    // The view width for the wake-up and culling distances.
    if (Camera* cam = Camera::Main()) {
        mainCamera = cam;
        // orthographicSize is half the view's height: size 5 at aspect 2 gives a width of 20.
        cameraWidth = 2.0f * cam->orthographicSize * cam->Aspect();
    }
    _particleEffectsLibrary = ParticleEffectsLibrary::Find();
    if (EnemyDevice::IsPhone()) enemyState.scale = EnemyDevice::EnemyScale();
    // Equals what Turn computes for the initial direction +1, so a first Turn to the left finds
    // nothing to change.
    GetTransform().localScale = {enemyState.scale, enemyState.scale};
    // An alien placed out of view starts with its animation off, as culling would leave it.
    playerClose = IsPlayerClose();
    if (Animator* a = _animator.Get())
        if (a->Enabled() && !IsPlayerVisible()) a->SetEnabled(false);
}

void EnemyController::SetUpHealthBar() {
    Object* bar = GetObject().FindChild("HealthBar");
    if (!bar) return;
    enemyState.healthBar = bar;
    if (Object* first = bar->transform.GetChild(0))
        if (Object* green = first->FindChild("Slider_Green"))
            healthBarSlider = green->GetComponent<Slider>();
    if (Slider* s = healthBarSlider.Get()) s->SetValue(1.0f);
}

// Only horizontal distance counts: a view 20 wide gives a reach of 22 from its centre. Without a
// camera the answer is false, which keeps the enemy dormant.
bool EnemyController::IsPlayerClose() const {
    Camera* cam = mainCamera.Get();
    if (!cam) return false;
    return std::fabs(cam->Position().x - GetTransform().Position().x) <=
           cameraWidth * kActiveWidths;
}

bool EnemyController::IsPlayerVisible() const {
    Camera* cam = mainCamera.Get();
    if (!cam) return false;
    // The factor 0.95 widens the limit a little: with a width of 20, an enemy counts as visible up
    // to about 10.5 units from the centre instead of 10.
    return std::fabs(cam->Position().x - GetTransform().Position().x) * 0.95f <= cameraWidth * 0.5f;
}

void EnemyController::Update() {
    if (GamePaused()) return;
    // Between checks the last answer stands; Start supplies the first one.
    if (++frameCounter >= kNearnessCheckFrames) {
        frameCounter = 0;
        playerClose = IsPlayerClose();
        // Comes before the return so that an enemy that has just gone out of range still gets its
        // animator switched off.
        CullAnimator();
        if (!playerClose) return;
    }
    Game::Models::EnemyState& s = enemyState;
    if (s.isDead || !playerClose || s.isShooting || s.isAiming) return;
    s.timeSinceLastAttack += Time::deltaTime;
    // The cooldown keeps counting during a jump, but the attack waits until isJumping is cleared,
    // so no jump is broken off halfway.
    if (!s.isJumping && s.timeSinceLastAttack > enemyConfig.waitSecondsBetweenShots) {
        PerformRandomAttack();
        return;
    }
    movementType = &MovementFor(enemyConfig.movementType);
    movementType->Move(*this, enemyConfig, enemyState);
}

void EnemyController::LateUpdate() {
    // A late step only turns the enemy; it never finishes (and so never drops) its attack.
    if (Game::Interfaces::IAttack* attack = attackType.get())
        attack->AttackLateUpdate(enemyConfig, enemyState);
}

void EnemyController::Damage(int damageAmount, PlayerDamageType, const Transform&) {
    if (enemyState.isDead) return;
    enemyState.health -= damageAmount;
    // The bar shows the share of full health: 100 less a hit of 30 sets 0.7. A configured health
    // of 0 shows an empty bar instead of dividing by zero.
    if (Slider* s = healthBarSlider.Get())
        s->SetValue(enemyConfig.health != 0 ? static_cast<float>(enemyState.health) /
                                                  static_cast<float>(enemyConfig.health)
                                            : 0.0f);
    if (enemyState.health <= 0) {
        // The removal is delayed, so Die can still animate this object and start its routine.
        Object::Destroy(&GetObject(), kRemoveDelay);
        Die();
    }
}

void EnemyController::Die() {
    EnemyDied.Raise();
    if (Object* bar = enemyState.healthBar.Get()) bar->SetActive(false);
    enemyState.isDead = true;
    // The attack stays set: only its routine stops, so it never fires again.
    if (enemyState.isShooting && attackCoroutine && IsRoutineRunning(attackCoroutine))
        StopRoutine(attackCoroutine);
    if (Animator* a = _animator.Get(); a && animatorType == AnimatorType::Default)
        a->SetBool("Action", true);
    if (enemyConfig.noDeathAnimation)
        SetAnimatorState(MonsterState::Idle, true);
    else
        SetAnimatorState(MonsterState::Death, false);
    const Vec2 p = GetTransform().Position();
    if (ParticleEffectsLibrary* fx = _particleEffectsLibrary.Get())
        fx->SpawnParticleEffect(kDeathEffect, {p.x, p.y + 2.0f});
    StartRoutine(DropCoin());
}

// The position is read after the wait, and the coin is not parented to the enemy, so it stays when
// the enemy is removed.
Routine EnemyController::DropCoin() {
    co_await WaitForSeconds{kCoinDelay};
    if (!enemyConfig.coinPrefab) co_return;
    const Vec2 p = GetTransform().Position();
    Object* coin = Object::Instantiate(enemyConfig.coinPrefab, nullptr, {p.x, p.y + 1.0f});
    if (Object* image = coin->FindChild("container/Coin_Image"))
        if (Coin* c = image->GetComponent<Coin>()) c->SetCoinValue(enemyConfig.coinsDropped);
}

void EnemyController::OnTriggerEnter2D(Collider2D& other) {
    Object& o = other.GetObject();
    // The hero is recognised by object name, so renaming that object would end contact damage.
    if (o.name != "Player") return;
    // A dying enemy still hurts: contact damage does not look at the dead flag.
    if (Player* p = o.GetComponent<Player>())
        p->Damage(enemyConfig.enemyDamage, PlayerDamageType::EnemyDamage, GetTransform());
}
