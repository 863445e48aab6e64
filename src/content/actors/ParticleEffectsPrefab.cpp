#include "actors/ParticleEffectsLibrary.h"
#include "actors/TweenAnimator.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"

namespace {
constexpr float kSparkSeconds = 0.3f;

/// A burst of sparks that grows, fades and removes itself.
Prefab Sparks(Color tint, float size) {
    return {"Sparks", [tint, size](Object& root) {
                ActorArt::Part(&root, "Spark", "spark", {}, {size, size}, {0.5f, 0.5f}, 30)->color =
                    tint;
                ActorArt::Part(&root, "SparkSmall", "spark", {0.2f, 0.15f},
                               {size * 0.5f, size * 0.5f}, {0.5f, 0.5f}, 31)
                    ->color = tint;
                auto* animator = root.AddComponent<TweenAnimator>();
                TweenAnimator::Clip burst;
                burst.duration = kSparkSeconds;
                burst.startScale = 0.4f;
                burst.endScale = 1.4f;
                burst.endTint = {1.0f, 1.0f, 1.0f, 0.0f};
                animator->AddClip("Burst", burst);
                animator->startTrigger = "Burst";
                Object::Destroy(&root, kSparkSeconds);
            }};
}
}  // namespace

std::vector<Prefab> ParticleEffects() {
    // 0: a large burst (deaths); 1: the hit sparks the hero shows when hurt.
    return {Sparks({1.0f, 0.6f, 0.3f, 1.0f}, 1.6f), Sparks({1.0f, 0.95f, 0.7f, 1.0f}, 0.9f)};
}

Prefab ParticleEffectsPrefab() {
    return {"ParticleEffectsLibrary", [](Object& root) {
                root.AddComponent<ParticleEffectsLibrary>()->particleEffects = ParticleEffects();
            }};
}
