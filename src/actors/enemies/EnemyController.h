#pragma once
#include <memory>
#include <vector>

#include "actors/IDamageable.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/enemies/EnemyConfig.h"
#include "actors/enemies/EnemyState.h"
#include "platform/anim/MonsterState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Animator;
class Camera;
class ParticleEffectsLibrary;
class SkeletonAnimation;
class Slider;
namespace Game::Interfaces {
class IAttack;
class IMovement;
}  // namespace Game::Interfaces

/// Runs one enemy: it is dormant far from the view and acts within 1.1 camera widths of its
/// centre (rechecked every fifth frame), moves by its configured movement, picks a random
/// attack whenever its cooldown has passed, animates through the monster kit's animator or the
/// skeletal runtime, takes the hero's bullets, hurts the hero on contact, and dies with an
/// effect and a coin drop. Lives on the enemy template's root object (tag "Enemy") beside its
/// trigger collider.
class EnemyController : public Component, public IDamageable {
  public:
    enum class AnimatorType : int { Default = 0, Skeletal = 1 };
    /// The particle effect a dying alien shows.
    static constexpr int kDeathEffect = ParticleEffectIds::kEnemyDeath;

    /// Raised when any enemy dies (the hero and the level controller listen).
    static inline Event<> EnemyDied;

    // Read every frame: kept ahead of the large config and state so that a frame's checks of
    // a level's many enemies touch few cache lines each. Run-time links are taken on the
    // first frame.
    AnimatorType animatorType = AnimatorType::Default;
    int frameCounter = 0;
    bool playerClose = false;
    float cameraWidth = 0.0f;
    /// The last movement strategy used.
    const Game::Interfaces::IMovement* movementType = nullptr;
    Ref<Camera> mainCamera;
    Ref<Animator> _animator;
    Ref<SkeletonAnimation> skeletonAnimation;
    /// The current attack, or none.
    std::shared_ptr<Game::Interfaces::IAttack> attackType;
    /// The running attack routine.
    RoutineId attackCoroutine;
    Ref<ParticleEffectsLibrary> _particleEffectsLibrary;
    Ref<Slider> healthBarSlider;

    Game::Models::EnemyConfig enemyConfig;
    Game::Models::EnemyState enemyState;

    /// Takes a bullet's damage (kind and transform are not used); nothing once dead.
    void Damage(int damageAmount, PlayerDamageType damageType,
                const Transform& colliderTransform) override;

    /// Plays a monster state: loop false for Jump, Death and Shoot, true otherwise.
    void SetAnimatorState(MonsterState state);
    /// Plays a monster state with an explicit loop flag (the kit's animator ignores it).
    void SetAnimatorState(MonsterState state, bool loop);
    /// Back to the walk or run animation, as configured.
    void StartMoveAnimation();
    /// The kit's "Attack" trigger and "Action" flag (skeletal enemies have none).
    void SetAnimationAttack();
    /// Applies the state's direction to the enemy's scale and its health bar.
    void Turn();
    /// The attack finished: moving again, the attack and its subscriptions dropped.
    void OnAttackFinished();

    /// Within 1.1 camera widths of the view's centre.
    bool IsPlayerClose() const;
    /// Inside the visible width.
    bool IsPlayerVisible() const;
    /// Chooses one of enemyAttacks at random and starts it.
    void PerformRandomAttack();
    void Die();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    const Game::Interfaces::IMovement& MovementFor(
        Game::Models::EnemyConfig::MovementType type) const;
    void SubscribeTo(Game::Interfaces::IAttack& attack);
    Routine RunAttack(std::shared_ptr<Game::Interfaces::IAttack> attack);
    void SetUpHealthBar();
    void CullAnimator();
    Routine DropCoin();
    static bool GamePaused();

    std::vector<Subscription> attackSubscriptions_;
};
