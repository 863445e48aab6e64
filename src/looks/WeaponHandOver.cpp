/*
 * Points the hero's firearm at a description and fills in its firing numbers from the equipped
 * weapon's statistics.
 */
#include "looks/WeaponHandOver.h"

#include <cstdint>
#include <limits>

#include "looks/IHeroFirearm.h"
#include "platform/kit/FirearmDescription.h"

void WeaponHandOver::Apply(FirearmDescription& description, IHeroFirearm& firearm, int fireRate,
                           int bulletSpeed, int accuracy, const Prefab& projectile) {
    firearm.SetParams(&description);
    description.FireRateInMinute = fireRate;
    description.MagazineCapacity = std::numeric_limits<int32_t>::max();
    description.MuzzleVelocity = static_cast<float>(bulletSpeed);
    // A percentage becomes a fraction: 85 gives 0.85. The cast comes before the division, which
    // would otherwise drop the fraction.
    description.Accuracy = static_cast<float>(accuracy) / 100.0f;
    description.ProjectilePrefab = projectile;
}
