#pragma once

class Transform;

/// How the hero was hurt. Nested in Player as Player::DamageType; declared here so that
/// anything that deals damage can name it without the hero's header.
enum class PlayerDamageType {
    /// Body contact with an enemy.
    EnemyDamage = 0,
    /// Hit by an enemy projectile.
    ProjectileDamage = 1,
};

/// Something that takes damage: the hero and every enemy.
class IDamageable {
  public:
    virtual ~IDamageable() = default;
    /// Takes damageAmount of damage of the given kind from whatever's transform hit it.
    virtual void Damage(int damageAmount, PlayerDamageType damageType,
                        const Transform& colliderTransform) = 0;
};
