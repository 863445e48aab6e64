#pragma once
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

/// The numbers of the effects the game asks the library for.
namespace ParticleEffectIds {
/// 0 means "no effect" wherever a number is configured (a projectile's explosion).
inline constexpr int kNone = 0;
/// Sparks where the hero is hurt, also where a bolt or orb bursts.
inline constexpr int kHitSparks = 1;
/// Ice splinters where an icicle hits the ground or the hero.
inline constexpr int kIcicleShatter = 2;
/// The burst an alien dies in.
inline constexpr int kEnemyDeath = 55;
/// Every number the code spawns; the library must hold each one.
inline const std::vector<int>& All() {
    static const std::vector<int> ids{kHitSparks, kIcicleShatter, kEnemyDeath};
    return ids;
}
}  // namespace ParticleEffectIds

/// The level's numbered one-shot effects (hit sparks, death bursts). Each effect is a template
/// that animates itself and goes away; SpawnParticleEffect copies one into the scene.
class ParticleEffectsLibrary : public Component {
  public:
    /// The effects by number.
    std::map<int, Prefab> particleEffects;

    /// The first library in the active scene, or nullptr.
    static ParticleEffectsLibrary* Find();
    /// True when a number has an effect.
    bool Has(int index) const;
    /// Copies effect `index` at a world point; nullptr (and nothing spawned) for a number
    /// with no effect.
    Object* SpawnParticleEffect(int index, Vec2 position);
};
