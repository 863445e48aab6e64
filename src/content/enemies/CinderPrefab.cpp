/*
 * Holds the frames, trigger size, bar and body measurements of one alien kind and hands them out
 * as a single look. The look carries the address of Animations rather than its result, so the
 * frames are not built until AssembleFramed calls it for an enemy of this kind. From then on its
 * enemies share one const set. Tuning such as speed and attacks comes from the kind's record.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Cinder plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        // The crest flickers whatever it does.
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 6, true, {Frame("cinder_a"), Frame("cinder_b", {}, {1.02f, 0.98f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 8, true, {Frame("cinder_a", {}, {1.08f, 0.9f}), Frame("cinder_b")});
        // Four frames at 8 per second make a half-second step: upright, tilted -5 degrees,
        // upright, tilted +5.
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 8, true,
                  {Frame("cinder_a"), Tilt("cinder_b", {0.0f, 0.03f}, -5.0f), Frame("cinder_a"),
                   Tilt("cinder_b", {0.0f, 0.03f}, 5.0f)});
        // Rolls along, rocking from side to side.
        s.states[int(MonsterState::Run)] =
            Cycle("Run", 12, true,
                  {Tilt("cinder_a", {}, -7.0f), Tilt("cinder_b", {0.0f, 0.05f}, 0.0f),
                   Tilt("cinder_a", {}, 7.0f), Tilt("cinder_b", {0.0f, 0.05f}, 0.0f)});
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 8, false, {Frame("cinder_b", {0.0f, 0.1f}, {0.92f, 1.1f})});
        // Swells, then spits its embers.
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 6, false,
                  {Frame("cinder_a", {}, {1.1f, 0.88f}), Frame("cinder_b", {-0.08f, 0.0f}),
                   Frame("cinder_b"), Frame("cinder_a")});
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 8, false, {Frame("cinder_b", {}, {1.2f, 0.75f}), Frame("cinder_dead")});
        // Filed under a string key, apart from the frames indexed by MonsterState.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false, {Frame("cinder_b", {-0.15f, 0.0f}, {1.1f, 0.9f})});
    });
    return set;
}
}  // namespace

// The box is 1.4 wide against a picture of 1.7, so the outer 0.15 on each side does not touch
// anything. The mouth's negative x puts it left of the origin, the side the art faces.
const EnemyParts::AlienLook& CinderLook() {
    // The embers leave the glowing mouth.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Cinder", {1.4f, 1.5f}, 2.2f, 1.2f,
        {"cinder_a", {1.7f, 1.88f}, {0.5f, 0.0f}, "Mouth", {-0.6f, 0.42f}, &Animations});
    return look;
}
