#pragma once
#include "platform/engine/Object.h"

struct FirearmDescription;
class IHeroFirearm;

/// Hands the equipped weapon's statistics to the hero's firearm: the one place where the
/// game state's numbers become the firing numbers.
class WeaponHandOver {
  public:
    /// Makes `description` the firearm's parameters, then writes into it: FireRateInMinute :=
    /// fireRate, MagazineCapacity := the largest 32-bit integer (so no reload ever comes),
    /// MuzzleVelocity := bulletSpeed, Accuracy := accuracy / 100, ProjectilePrefab :=
    /// projectile. The description is the kit record, so the values stay for the run.
    static void Apply(FirearmDescription& description, IHeroFirearm& firearm, int fireRate,
                      int bulletSpeed, int accuracy, const Prefab& projectile);
};
