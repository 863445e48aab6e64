/*
 * Supplies the look of a slow, heavy alien: frames, sizes and a single muzzle. The look is created
 * on the first call to MagmawLook, the frames only when an enemy is first assembled from it. Both
 * then stay in place for later enemies of this kind.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;
using EnemyParts::Tilt;

namespace {
// Built once: every Magmaw plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 3, true, {Frame("magmaw_a"), Frame("magmaw_a", {}, {1.02f, 0.98f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 6, true, {Frame("magmaw_a", {}, {1.06f, 0.92f})});
        // A slow, heavy plod under its shell.
        s.states[int(MonsterState::Walk)] = Cycle(
            "Walk", 5, true, {Frame("magmaw_a"), Frame("magmaw_b", {0.0f, 0.03f}, {0.98f, 1.02f})});
        // A copy of the finished Walk, so it must come after it. An alien that starts in Run
        // therefore plods at the same 5 frames per second.
        s.states[int(MonsterState::Run)] = s.states[int(MonsterState::Walk)];
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 6, false, {Frame("magmaw_b", {0.0f, 0.08f})});
        // Rears up to spit, then settles.
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 6, false,
                  {Frame("magmaw_a", {}, {1.06f, 0.94f}), Tilt("magmaw_a", {0.05f, 0.02f}, -7.0f),
                   Tilt("magmaw_a", {0.03f, 0.0f}, -4.0f), Frame("magmaw_a")});
        s.states[int(MonsterState::Death)] = Cycle(
            "Death", 8, false, {Tilt("magmaw_a", {}, 15.0f, {1.1f, 0.85f}), Frame("magmaw_dead")});
        // The positive tilt turns counter-clockwise and dips the left side, where the mouth is;
        // the negative tilts of Shoot raise it.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false, {Tilt("magmaw_a", {-0.12f, 0.0f}, 5.0f)});
    });
    return set;
}
}  // namespace

// The picture is 2.0 high but the box only 1.5, so the top of the shell lies outside the trigger.
// The bar at 2.2 clears the picture.
const EnemyParts::AlienLook& MagmawLook() {
    // Embers and slag discs leave its mouth.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Magmaw", {1.8f, 1.5f}, 2.2f, 1.4f,
        {"magmaw_a", {2.0f, 2.0f}, {0.5f, 0.03f}, "Mouth", {-0.8f, 0.55f}, &Animations});
    return look;
}
