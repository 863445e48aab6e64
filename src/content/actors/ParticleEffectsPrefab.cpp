#include <map>
#include "actors/ParticleEffectsLibrary.h"
#include "actors/TweenAnimator.h"
#include "actors/firearm/SpriteParticles.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"

namespace {
constexpr float kSparkSeconds = 0.3f;
constexpr float kDeathSeconds = 0.9f;
// Over the actors, under the damage numbers.
constexpr int kEffectOrder = 30;
// Deaths are spawned two units above an alien's feet; a small alien's middle is lower.
constexpr float kBelowSpawn = -0.9f;

/// A burst of sparks that grows, fades and removes itself.
Prefab Sparks(Color tint, float size) {
    return {"Sparks", [tint, size](Object& root) {
                ActorArt::Part(&root, "Spark", "spark", {}, {size, size}, {0.5f, 0.5f},
                               kEffectOrder)
                    ->color = tint;
                ActorArt::Part(&root, "SparkSmall", "spark", {0.2f, 0.15f},
                               {size * 0.5f, size * 0.5f}, {0.5f, 0.5f}, kEffectOrder + 1)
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

/// One emitter of a burst, fired on its first frame.
SpriteParticles* Emitter(Object& root, const std::string& name, const std::string& art, int order) {
    Object* o = Object::Create(name, &root);
    o->transform.localPosition = {0.0f, kBelowSpawn};
    auto* p = o->AddComponent<SpriteParticles>();
    p->sprite = ActorArt::Sprite(art);
    p->spreadAngle = 180.0f;
    p->playOnAwake = true;
    p->sortingOrder = order;
    return p;
}

/// An alien bursting: a white flash, a ring of glowing shards thrown out and falling, and a
/// cloud of smoke that swells and thins, all gone within a second.
Prefab DeathBurst() {
    return {"DeathBurst", [](Object& root) {
                Object* flashRoot = Object::Create("FlashRoot", &root);
                flashRoot->transform.localPosition = {0.0f, kBelowSpawn};
                ActorArt::Part(flashRoot, "Flash", "spark", {}, {2.8f, 2.8f}, {0.5f, 0.5f},
                               kEffectOrder + 2)
                    ->color = {1.0f, 1.0f, 0.9f, 1.0f};
                auto* flash = flashRoot->AddComponent<TweenAnimator>();
                TweenAnimator::Clip pop;
                pop.duration = 0.25f;
                pop.startScale = 0.7f;
                pop.endScale = 1.8f;
                pop.endTint = {1.0f, 1.0f, 1.0f, 0.0f};
                flash->AddClip("Pop", pop);
                flash->startTrigger = "Pop";

                SpriteParticles* smoke = Emitter(root, "Smoke", "death_puff", kEffectOrder);
                smoke->burstCount = 10;
                smoke->lifetime = 0.8f;
                smoke->minSpeed = 0.6f;
                smoke->maxSpeed = 2.0f;
                smoke->startSize = 0.9f;
                smoke->endSize = 1.9f;
                smoke->startColor = {0.97f, 0.96f, 0.94f, 1.0f};
                smoke->endColor = {0.62f, 0.6f, 0.64f, 0.0f};
                smoke->gravity = -1.0f;  // smoke drifts up

                SpriteParticles* shards = Emitter(root, "Shards", "death_shard", kEffectOrder + 1);
                shards->burstCount = 18;
                shards->lifetime = 0.7f;
                shards->minSpeed = 4.0f;
                shards->maxSpeed = 9.0f;
                shards->startSize = 0.5f;
                shards->endSize = 0.18f;
                shards->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
                shards->endColor = {1.0f, 0.35f, 0.15f, 0.0f};
                shards->gravity = 12.0f;
                Object::Destroy(&root, kDeathSeconds);
            }};
}
}  // namespace

std::map<int, Prefab> ParticleEffects() {
    std::map<int, Prefab> effects;
    effects[ParticleEffectIds::kHitSparks] = Sparks({1.0f, 0.95f, 0.7f, 1.0f}, 0.9f);
    effects[ParticleEffectIds::kIcicleShatter] = Sparks({0.8f, 0.95f, 1.0f, 1.0f}, 1.6f);
    effects[ParticleEffectIds::kEnemyDeath] = DeathBurst();
    return effects;
}

Prefab ParticleEffectsPrefab() {
    return {"ParticleEffectsLibrary", [](Object& root) {
                root.AddComponent<ParticleEffectsLibrary>()->particleEffects = ParticleEffects();
            }};
}
