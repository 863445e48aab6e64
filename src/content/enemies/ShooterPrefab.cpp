#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using Game::Models::EnemyConfig;
using Game::Models::ShootingType;

namespace {
// Built once: every Gunner plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 3, true, {Frame("gunner_a"), Frame("gunner_b")});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 6, true, {Frame("gunner_a", {0.05f, 0.0f})});
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 5, true, {Frame("gunner_a"), Frame("gunner_b", {0.0f, 0.05f})});
        s.states[int(MonsterState::Run)] = s.states[int(MonsterState::Walk)];
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 6, false, {Frame("gunner_b", {0.0f, 0.1f})});
        // Loops for the triple burst; plays once for single shots.
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 10, true, {Frame("gunner_shoot", {0.08f, 0.0f}), Frame("gunner_a")});
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 8, false, {Frame("gunner_b", {}, {1.1f, 0.8f}), Frame("gunner_dead")});
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false, {Frame("gunner_shoot", {0.1f, 0.0f})});
    });
    return set;
}
}  // namespace

Prefab ShooterPrefab() {
    return {"Gunner", [](Object& root) {
                EnemyController* enemy = EnemyParts::Root(root, {1.5f, 1.7f});
                EnemyParts::HealthBar(root, 2.2f, 1.4f);
                SpriteRenderer* body = EnemyParts::Part(&root, "Body", "gunner_a", {}, {1.9f, 1.9f},
                                                        {0.5f, 0.02f}, 10);
                // The barrel's mouth, where every shot leaves.
                SpriteRenderer* barrel = EnemyParts::Part(&root, "Barrel", "", {-0.92f, 1.0f},
                                                          {0.2f, 0.2f}, {0.5f, 0.5f}, 9);
                barrel->color = Color::Clear();

                Animator* a = EnemyParts::MonsterAnimator(root, *body, Animations());
                a->SetInteger("State", int(MonsterState::Walk));

                EnemyConfig& c = enemy->enemyConfig;
                c.speed = 1.5f;
                c.health = 70;
                c.coinsDropped = 20;
                c.waitSecondsBetweenShots = 2.2f;
                c.enemyDamage = 12;
                c.movementType = EnemyConfig::MovementType::DefaultMovementBetweenWaypoints;
                c.movementAnimation = EnemyConfig::MovementAnimation::WalkAnimation;
                c.enemyAttacks = {
                    EnemyParts::Attack(ShootingType::ShootHalfArc, EnemyProjectiles::PlasmaBolt(),
                                       7.0f, barrel, 4),
                    EnemyParts::Attack(ShootingType::TripleHorizontalShot,
                                       EnemyProjectiles::PlasmaBolt(), 10.0f, barrel),
                    EnemyParts::Attack(ShootingType::SimpleHorizontalShots,
                                       EnemyProjectiles::Boomerang(), 8.0f, barrel),
                };
                enemy->enemyState.health = c.health;
            }};
}
