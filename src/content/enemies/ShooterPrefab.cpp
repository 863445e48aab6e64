/*
 * Describes the Gunner: its animation cycles and the AlienLook that ties them to its size, first
 * picture and barrel position. ShooterLook() passes Animations as a function pointer to FramedLook
 * and keeps the result in a static, so callers share one look by reference for the rest of the
 * run.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;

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
        // Run reuses Walk by copy, so Walk has to be filled in first.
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

const EnemyParts::AlienLook& ShooterLook() {
    // The barrel's mouth, where every shot leaves.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Gunner", {1.5f, 1.7f}, 2.2f, 1.4f,
        {"gunner_a", {1.9f, 1.9f}, {0.5f, 0.02f}, "Barrel", {-0.92f, 1.0f}, &Animations});
    return look;
}
