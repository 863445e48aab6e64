#include <string>

#include "actors/ParticleEffectsLibrary.h"
#include "actors/TweenAnimator.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"

namespace {
constexpr float kSparkSeconds = 0.3f;
constexpr float kBurstSeconds = 0.45f;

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

/// An alien bursting: a wide pale flash with a ring of goo blobs thrown outwards.
Prefab AlienBurst() {
    return {
        "AlienBurst", [](Object& root) {
            ActorArt::Part(&root, "Flash", "spark", {}, {2.6f, 2.6f}, {0.5f, 0.5f}, 30)->color = {
                1.0f, 0.97f, 0.8f, 0.9f};
            const Vec2 blobs[] = {
                {0.9f, 0.5f}, {-0.8f, 0.6f}, {0.5f, -0.7f}, {-0.6f, -0.5f}, {0.0f, 1.0f}};
            for (int i = 0; i < 5; ++i)
                ActorArt::Part(&root, "Blob" + std::to_string(i), "spark", blobs[i], {0.8f, 0.8f},
                               {0.5f, 0.5f}, 31)
                    ->color = {0.55f, 0.95f, 0.35f, 1.0f};
            auto* animator = root.AddComponent<TweenAnimator>();
            TweenAnimator::Clip burst;
            burst.duration = kBurstSeconds;
            burst.startScale = 0.5f;
            burst.endScale = 1.8f;
            burst.endTint = {1.0f, 1.0f, 1.0f, 0.0f};
            animator->AddClip("Burst", burst);
            animator->startTrigger = "Burst";
            Object::Destroy(&root, kBurstSeconds);
        }};
}
}  // namespace

std::vector<Prefab> ParticleEffects() {
    // 0: a large burst; 1: the hit sparks the hero shows when hurt; 55: an alien's death (the
    // number the alien controller asks for). The numbers between have no effect.
    std::vector<Prefab> effects(56);
    effects[0] = Sparks({1.0f, 0.6f, 0.3f, 1.0f}, 1.6f);
    effects[1] = Sparks({1.0f, 0.95f, 0.7f, 1.0f}, 0.9f);
    effects[55] = AlienBurst();
    return effects;
}

Prefab ParticleEffectsPrefab() {
    return {"ParticleEffectsLibrary", [](Object& root) {
                root.AddComponent<ParticleEffectsLibrary>()->particleEffects = ParticleEffects();
            }};
}
