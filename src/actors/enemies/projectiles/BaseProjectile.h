#pragma once
#include <string>
#include <vector>

#include "actors/enemies/IProjectile.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class ParticleEffectsLibrary;
class Rigidbody2D;

namespace Game::Projectiles {

/// What every enemy projectile shares: it passes through other projectiles, enemies and loot,
/// damages the hero on contact, may burst into a particle effect, and disappears on the first
/// thing it touches. Templates carry the tag "EnemyProjectile", a trigger collider and a body
/// that ignores gravity.
class BaseProjectile : public Component, public Interfaces::IProjectile {
  public:
    /// On phones, enlarged like the enemies.
    bool inheritSize = false;
    Vec2 normalizedVelocity{1.0f, 0.0f};
    float speed = 10.0f;
    /// Damage to the hero.
    int damage = 30;
    /// Not used by enemy projectiles.
    Prefab hitPointsTextPrefab;
    /// Particle effect spawned on contact; 0 for none.
    int explosionAnimationId = 0;
    /// Name of the object that is damaged.
    std::string targetObjectName = "Player";
    /// Tags of colliders flown through.
    std::vector<std::string> ignoreObjects{"Projectile", "EnemyProjectile", "Enemy", "Loot"};
    /// Taken at launch.
    Ref<Rigidbody2D> rigidbody2D;
    /// Not used.
    Ref<Object> playerPositionAtShoot;
    /// The first in the scene, taken at launch.
    Ref<ParticleEffectsLibrary> particleEffectsLibrary;

    /// Seconds a launched projectile lives when it hits nothing.
    static constexpr float kLifetime = 5.0f;

    /// Ignored tags fly on; the hero is damaged; anything else not ignored ends the flight.
    void OnTriggerEnter2D(Collider2D& other) override;

  protected:
    /// Takes the body, schedules the removal, sets the velocity and finds the effects library.
    void Fly();
};

}  // namespace Game::Projectiles
