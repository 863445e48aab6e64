#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Collider2D;
class Renderable;
class Rigidbody2D;

/// One of the hero's bullets. It flies by the velocity the firearm gave it and removes itself
/// after 5 s. It passes through the hero, other bullets, enemy projectiles, loot and tutorial
/// texts; on anything else it bursts (impact shown, stopped, gone a second later). The first
/// enemy it touches takes its damage through IDamageable and shows a floating damage number;
/// a bullet damages at most one enemy, once.
class Projectile : public Component {
  public:
    /// Drawn with the firearm's sorting order.
    std::vector<Ref<Renderable>> Renderers;
    /// Holds the trail effects, stopped when the bullet bursts.
    Ref<Object> Trail;
    /// Inactive until the burst.
    Ref<Object> Impact;
    Ref<Rigidbody2D> rigidBody2D;
    /// The floating damage number (a WorldText somewhere in it).
    Prefab hitPointsTextPrefab;
    bool alreadyHitEnemy = false;
    int currentWeaponDamage = 0;

    /// Seconds from creation until an unburst bullet is removed.
    static constexpr float kLifetime = 5.0f;
    /// Seconds a burst bullet stays to show its impact.
    static constexpr float kBurstLifetime = 1.0f;
    /// Seconds the damage number is shown.
    static constexpr float kDamageNumberLifetime = 0.5f;

    /// True once the bullet has burst.
    bool Burst() const { return burst_; }
    /// Tags the bullet flies through.
    static bool IsIgnoredTag(std::string_view tag);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    void HitEnemy(Object& hit);
    void BurstOn(Collider2D& other);
    void MoveToContact(Collider2D& other);

    bool burst_ = false;
};
