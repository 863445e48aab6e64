/*
 * Describes the Tusker: cycles for its states, a separate gore attack, and the AlienLook that
 * joins them to its size and snout position. TuskerLook() gives FramedLook the function that
 * returns the animation set, and both the set and the look are statics built on first use.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Tusker plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 3, true, {Frame("tusker_a"), Frame("tusker_a", {}, {1.02f, 0.98f})});
        // Paws the ice before it charges.
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 8, true,
                  {Tilt("tusker_a", {0.08f, 0.0f}, -6.0f), Tilt("tusker_b", {0.1f, 0.03f}, -4.0f)});
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 6, true, {Frame("tusker_a"), Frame("tusker_b", {0.0f, 0.04f})});
        // Run has frames of its own here, with a 12 where Walk has 6, so a change to Walk doesn't
        // carry over.
        s.states[int(MonsterState::Run)] =
            Cycle("Run", 12, true,
                  {Frame("tusker_a", {}, {1.0f, 0.97f}), Tilt("tusker_b", {0.0f, 0.08f}, -3.0f)});
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 8, false, {Frame("tusker_b", {0.0f, 0.1f})});
        // Snorts its snowballs out of the snout.
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 10, true,
                  {Tilt("tusker_a", {0.06f, 0.0f}, 5.0f), Frame("tusker_a", {}, {1.04f, 0.97f})});
        s.states[int(MonsterState::Death)] = Cycle(
            "Death", 8, false, {Tilt("tusker_a", {}, -20.0f, {1.05f, 0.9f}), Frame("tusker_dead")});
        // The gore: head down and tusks forward.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 12, false,
                  {Tilt("tusker_a", {0.1f, 0.0f}, -8.0f), Tilt("tusker_a", {-0.4f, 0.0f}, 10.0f),
                   Frame("tusker_b", {-0.2f, 0.0f})});
    });
    return set;
}
}  // namespace

const EnemyParts::AlienLook& TuskerLook() {
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Tusker", {1.8f, 1.4f}, 2.1f, 1.4f,
        {"tusker_a", {2.0f, 2.0f}, {0.5f, 0.04f}, "Snout", {-0.85f, 0.8f}, &Animations});
    return look;
}
