/*
 * Supplies the Shardback's look: one set of animations and one AlienLook record that points to it.
 * ShardbackLook() hands FramedLook the address of Animations(), so the frames are reached through
 * a function and not a ready-made set. Both results sit in function-local statics, built at the
 * first call and shared by every later one. Animations() lives in an unnamed namespace because
 * other enemies define a function of the same name, and the definitions would otherwise clash.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Shardback plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] = Cycle(
            "Idle", 3, true, {Frame("shardback_a"), Frame("shardback_a", {}, {1.03f, 0.97f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 6, true, {Frame("shardback_a", {}, {1.08f, 0.9f})});
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 7, true,
                  {Frame("shardback_a"), Frame("shardback_b", {0.0f, 0.04f}),
                   Frame("shardback_a", {}, {1.04f, 0.96f}), Frame("shardback_b")});
        // Copies the finished Walk cycle, so this must stay below the Walk assignment. The copy
        // keeps the clip name "Walk".
        s.states[int(MonsterState::Run)] = s.states[int(MonsterState::Walk)];
        // Crouches, then springs with its spikes raised.
        s.states[int(MonsterState::Jump)] = Cycle(
            "Jump", 8, false,
            {Frame("shardback_a", {}, {1.12f, 0.85f}), Frame("shardback_b", {}, {0.92f, 1.1f})});
        // Rears back and fans its shards out of its spiked shell.
        s.states[int(MonsterState::Shoot)] = Cycle(
            "Shoot", 8, true,
            {Tilt("shardback_a", {0.05f, 0.0f}, -8.0f), Frame("shardback_a", {}, {1.06f, 1.04f})});
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 8, false,
                  {Tilt("shardback_a", {}, 25.0f, {1.1f, 0.8f}), Frame("shardback_dead")});
        // Attack is stored under a trigger name, not in a MonsterState slot.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false, {Tilt("shardback_a", {-0.15f, 0.0f}, 6.0f)});
    });
    return set;
}
}  // namespace

const EnemyParts::AlienLook& ShardbackLook() {
    // The shards leave the crystals on its back.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Shardback", {1.6f, 1.3f}, 2.0f, 1.3f,
        {"shardback_a", {1.8f, 1.8f}, {0.5f, 0.05f}, "Spikes", {0.0f, 1.45f}, &Animations});
    return look;
}
