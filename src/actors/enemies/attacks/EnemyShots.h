#pragma once
#include <string>

#include "actors/enemies/EnemyConfig.h"
#include "actors/enemies/EnemyState.h"
#include "platform/engine/Vec2.h"

class Object;

namespace Game::Attacks {

/// The shot procedures the attacks share: where the muzzle is, and the horizontal and aimed
/// shots that copy the configured projectile there and launch it.
class EnemyShots {
  public:
    /// Centre of the head renderer's world bounds (the enemy's position without one).
    static Vec2 MuzzlePoint(const Models::EnemyConfig& config, const Models::EnemyState& state);
    /// Fires along the facing: velocity (-direction, 0), mirrored by -direction, unrotated.
    /// With straightOnly the copy must carry a MonsterProjectile, otherwise any projectile kind.
    /// Returns the launched projectile, or nullptr when nothing could be launched.
    static Object* HorizontalShot(const Models::EnemyConfig& config,
                                  const Models::EnemyState& state, bool straightOnly);
    /// Fires a straight projectile from the muzzle at target, turned to face it.
    static Object* AimedShot(const Models::EnemyConfig& config, const Models::EnemyState& state,
                             Vec2 target);
    /// Fires a straight projectile named `name` from the muzzle along a direction (normalised
    /// here; the zero vector stays zero), turned to face it, unmirrored.
    static Object* DirectedShot(const Models::EnemyConfig& config, const Models::EnemyState& state,
                                const std::string& name, Vec2 direction);
    /// Signed angle in degrees from a to b, counter-clockwise positive (0 for a zero vector).
    static float SignedAngle(Vec2 a, Vec2 b);
    /// The hero body's world centre of mass (the enemy's position without a hero).
    static Vec2 HeroCentre(const Models::EnemyState& state);
};

}  // namespace Game::Attacks
