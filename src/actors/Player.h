#pragma once
#include <cstdint>
#include <vector>

#include "actors/IDamageable.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/kit/CharacterState.h"

class BoxCollider2D;
class Camera;
class Character;
class IFirearm;
class Joystick;
class ParticleEffectsLibrary;
class Rigidbody2D;
class Slider;
class TweenAnimator;

/// The hero inside a level, on the object named "Player". Runs and jumps under the touch
/// controls, aims its firearm by itself at the closest enemy in view, takes damage from enemy
/// contact (with knock-back and a short immunity) and from enemy projectiles, heals from
/// health items and reports its death. The level controller sets `health` and `totalHealth`
/// before the hero's first frame.
class Player : public Component, public IDamageable {
  public:
    using DamageType = PlayerDamageType;
    using PlayerEventDelegate = Event<>;

    /// The particle effect the hero shows when hurt.
    static constexpr int kHitEffect = ParticleEffectIds::kHitSparks;
    static constexpr float kJumpSpeed = 16.0f;

    /// Raised each time damage leaves the hero at or below 0 health.
    static inline PlayerEventDelegate PlayerDied;
    /// Raised when the hero touches an object tagged "Spikes" (health unchanged).
    static inline PlayerEventDelegate PlayerDiedFromSpikes;

    // Authored and run-time fields, in the game's order.
    bool playerReady = false;
    AudioClip playerDamageSoundAudioClip;
    /// Played on each jump and once on death, at `volume`.
    AudioClip jumpSound;
    AudioClip deathSound;
    float jumpSpeed = kJumpSpeed;
    float runSpeed = 12.0f;
    bool fireAtEnemies = false;
    int health = 0;
    int totalHealth = 0;
    /// The current target.
    Ref<Object> enemy;
    float playerScale = 1.0f;
    float bounceForce = 25.0f;
    /// The firearm held by the hero (found on the arm when unset).
    IFirearm* firearm = nullptr;
    /// The arm that holds the firearm and is rotated for aiming.
    Ref<Object> arm;
    /// The kit figure whose animation state is set (found on the hero when unset).
    Ref<Character> character;
    std::vector<Ref<Object>> enemies;
    int frameCounter = 0;
    bool foundEnemy = false;
    /// The aim point on the current target.
    Vec2 enemyRendererCenter;
    /// In knock-back after enemy contact.
    bool isHit = false;
    float volume = 0.5f;
    /// Ignores enemy contact damage.
    bool immuneToEnemyCollision = false;

    /// Makes the hero jump (the level controller calls it on the jump button's press).
    void Jump();
    /// Takes damage; contact damage is ignored during knock-back and immunity.
    void Damage(int damageAmount, DamageType damageType,
                const Transform& colliderTransform) override;
    /// Heals, never above GetPlayerHealth() of the game state.
    void CollectHealth(int healthNumber);
    /// Re-reads the objects tagged "Enemy" (after an enemy died).
    void UpdateEnemiesArray();
    /// Re-reads `volume` from "fx_sound".
    void UpdateSoundSettings();
    /// Shows health / totalHealth on the bar, fires the "Hit" trigger and reports a death.
    void UpdateHealthBar();

    /// Faces right for direction >= 0, else left; the health bar stays unmirrored.
    void Turn(float direction);
    /// The enemy nearest the camera's centre in view and not dead, or nullptr.
    Object* FindClosestEnemy();
    /// Faces the target and turns the arm to aim at enemyRendererCenter.
    void FireAtEnemy(Object& target);
    /// Turns `arm` so that the line of `weapon` (its right axis) passes through `target`,
    /// at most angleMin..angleMax degrees from its rest line.
    static void RotateArm(Transform& arm, const Transform& weapon, Vec2 target, float angleMin,
                          float angleMax);
    /// Pushes fireAtEnemies to the firearm's trigger flags.
    void ConfigureFireAtEnemy();
    /// A ray from the collider's centre hits layer "Floor" within half its height + 0.3.
    bool IsGrounded() const;
    /// True when the hero stands on ice (a "slippery" tile): there the run speed changes only
    /// by kIceAcceleration per second, so the hero slides into a run and out of it.
    bool OnIce() const;
    static constexpr float kIceAcceleration = 18.0f;
    /// Runs by the joystick with the 0.2 dead zone and sets the figure's state.
    void Move();

    /// Jumps left before landing again.
    int AllowedJumps() const { return _allowedJumpsCounter; }
    /// The figure's current state (Idle when there is no figure).
    CharacterState CurrentCharacterState() const;
    Rigidbody2D* Body() const { return _rigidbody; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    void SetCharacterState(CharacterState state);
    Routine ClearJustJumped();
    Routine HitRecovery(Vec2 knockBack);
    void SubscribeLevelEvents();
    bool GamePaused() const;
    static bool IsPhone();
    static bool IsEnemyDead(const Object& enemy);

    Rigidbody2D* _rigidbody = nullptr;
    BoxCollider2D* _collider = nullptr;
    Ref<Joystick> _joystick;
    uint32_t _floorLayerMask = 0;
    Ref<Object> _healthBar;
    Ref<Slider> _healthBarSlider;
    Ref<TweenAnimator> _animator;
    float _cameraWidth = 0.0f;
    Ref<Camera> _mainCamera;
    int _allowedJumpsCounter = 0;
    bool _hasJustJumped = false;
    Ref<ParticleEffectsLibrary> _particleEffectsLibrary;
    std::vector<Subscription> subscriptions_;
};
