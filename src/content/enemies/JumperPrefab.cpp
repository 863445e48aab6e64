/*
 * Describes how one jumping alien is drawn: its animation frames, its sizes and the point its
 * shots leave from. JumperLook wraps these in a look, and AssembleFramed fetches the frames
 * through the stored function pointer when an enemy is built. Path, jump timing and attacks are
 * left to the record.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Hopper plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 3, true, {Frame("hopper_a"), Frame("hopper_a", {}, {1.03f, 0.97f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 6, true, {Frame("hopper_a", {}, {1.08f, 0.9f})});
        // Three frames at 6 per second make one hop every half second: rest, stretched in the air,
        // squashed on landing.
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 6, true,
                  {Frame("hopper_a"), Frame("hopper_jump", {0.0f, 0.12f}, {0.95f, 1.05f}),
                   Frame("hopper_a", {}, {1.06f, 0.92f})});
        // Has to follow the Walk assignment, since it copies that finished animation, including
        // the name "Walk" and its speed.
        s.states[int(MonsterState::Run)] = s.states[int(MonsterState::Walk)];
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 8, false,
                  {Frame("hopper_a", {}, {1.12f, 0.85f}), Frame("hopper_jump", {}, {0.92f, 1.1f})});
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 6, false,
                  {Frame("hopper_a", {}, {1.05f, 0.94f}), Frame("hopper_shoot", {-0.06f, 0.0f}),
                   Frame("hopper_shoot"), Frame("hopper_a")});
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 8, false, {Tilt("hopper_shoot", {}, 20.0f), Frame("hopper_dead")});
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false, {Frame("hopper_shoot", {-0.15f, 0.0f})});
    });
    return set;
}
}  // namespace

// The pivot lies 0.02 of the height above the picture's lower edge, so with a height of 1.7 the
// feet reach about 0.03 below the origin.
const EnemyParts::AlienLook& JumperLook() {
    // The bubbles leave the mouth.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Hopper", {1.4f, 1.4f}, 2.0f, 1.2f,
        {"hopper_a", {1.7f, 1.7f}, {0.5f, 0.02f}, "Mouth", {-0.5f, 0.55f}, &Animations});
    return look;
}
