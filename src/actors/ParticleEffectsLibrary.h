#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

/// The level's numbered one-shot effects (hit sparks, death bursts). Each effect is a template
/// that animates itself and goes away; SpawnParticleEffect copies one into the scene.
class ParticleEffectsLibrary : public Component {
  public:
    /// The effects by number.
    std::vector<Prefab> particleEffects;

    /// The first library in the active scene, or nullptr.
    static ParticleEffectsLibrary* Find();
    /// Copies effect `index` at a world point; nullptr (and nothing spawned) for a number
    /// with no effect.
    Object* SpawnParticleEffect(int index, Vec2 position);
};
