/*
 * Supplies the look of the Skitter, which is animated by swapping whole drawings instead of moving
 * bones. ChaserLook builds the look once and passes it Animations, the function that returns the
 * shared frame set. States are stored by their MonsterState number, while the attack is stored by
 * name as a trigger.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Skitter plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        // The enum value is the index, so reordering MonsterState moves these entries along,
        // provided that `states` still has room for the highest value used.
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 4, true, {Frame("skitter_a"), Frame("skitter_a", {0.0f, 0.03f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 8, true,
                  {Frame("skitter_ready", {0.08f, 0.0f}), Frame("skitter_ready", {0.12f, 0.04f})});
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 8, true, {Frame("skitter_a"), Frame("skitter_b", {0.0f, 0.04f})});
        s.states[int(MonsterState::Run)] =
            Cycle("Run", 14, true,
                  {Frame("skitter_a", {}, {1.0f, 0.97f}), Tilt("skitter_b", {0.0f, 0.06f}, -4.0f)});
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 8, false, {Frame("skitter_b", {0.0f, 0.1f})});
        s.states[int(MonsterState::Shoot)] = Cycle("Shoot", 8, false, {Frame("skitter_ready")});
        // Tips the crouched drawing by 30 degrees before the dead one, which comes last.
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 10, false, {Tilt("skitter_ready", {}, 30.0f), Frame("skitter_dead")});
        // The lunge strikes with the claw forward.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 12, false,
                  {Frame("skitter_ready", {0.1f, 0.0f}),
                   Tilt("skitter_ready", {-0.35f, 0.0f}, 8.0f), Frame("skitter_a", {-0.2f, 0.0f})});
    });
    return set;
}
}  // namespace

// Returns the same object on each call, so callers may keep the reference. Sizes are fixed numbers
// here, with no scale factor as the bosses have.
const EnemyParts::AlienLook& ChaserLook() {
    // The lunge needs no muzzle: it strikes with the body.
    static const EnemyParts::AlienLook look =
        EnemyParts::FramedLook("Skitter", {1.6f, 1.2f}, 1.9f, 1.3f,
                               {"skitter_a", {1.9f, 1.9f}, {0.5f, 0.02f}, "", {}, &Animations});
    return look;
}
