/*
 * Gives the look of a walking alien that is drawn from a few images, with squash and stretch
 * making most of the motion. PatrollerLook ties the frames to the box, bar and mouth position, and
 * AlienPrefab later adds the record's tuning. Frame scales multiply the body's rest size, so
 * changing that size rescales each pose with it.
 */
#include <memory>

#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"

using EnemyParts::Cycle;
using EnemyParts::Frame;

namespace {
// Built once: every Glorp plays from the same frames.
std::shared_ptr<const Animator::AnimationSet> Animations() {
    static const auto set = EnemyParts::AnimationSetOf([](Animator::AnimationSet& s) {
        s.states[int(MonsterState::Idle)] =
            Cycle("Idle", 3, true, {Frame("glorp_a"), Frame("glorp_a", {}, {1.04f, 0.96f})});
        s.states[int(MonsterState::Ready)] =
            Cycle("Ready", 6, true, {Frame("glorp_b", {}, {1.1f, 0.88f}), Frame("glorp_a")});
        s.states[int(MonsterState::Walk)] =
            Cycle("Walk", 6, true,
                  {Frame("glorp_a"), Frame("glorp_b", {-0.05f, 0.0f}, {1.08f, 0.9f}),
                   Frame("glorp_a", {0.0f, 0.06f}, {0.96f, 1.05f}), Frame("glorp_b")});
        // Takes the frames of the finished Walk as a copy, so the faster rate set next leaves Walk
        // at 6. The four frames last about 0.67 seconds walking and 0.4 running.
        s.states[int(MonsterState::Run)] = s.states[int(MonsterState::Walk)];
        s.states[int(MonsterState::Run)].framesPerSecond = 10;
        s.states[int(MonsterState::Jump)] =
            Cycle("Jump", 8, false,
                  {Frame("glorp_b", {}, {1.1f, 0.85f}), Frame("glorp_a", {}, {0.9f, 1.15f})});
        s.states[int(MonsterState::Shoot)] =
            Cycle("Shoot", 6, false,
                  {Frame("glorp_b", {}, {1.12f, 0.86f}), Frame("glorp_shoot", {-0.08f, 0.0f}),
                   Frame("glorp_shoot"), Frame("glorp_a")});
        s.states[int(MonsterState::Death)] =
            Cycle("Death", 8, false, {Frame("glorp_b", {}, {1.2f, 0.7f}), Frame("glorp_dead")});
        // Squashes first, then jumps 0.2 to the left, the side of the mouth, for a short lunge.
        s.triggerAnimations["Attack"] =
            Cycle("Attack", 10, false,
                  {Frame("glorp_b", {}, {1.15f, 0.8f}), Frame("glorp_shoot", {-0.2f, 0.0f})});
    });
    return set;
}
}  // namespace

// The box of 1.3 by 1.4 is smaller than the picture of 1.6 by 1.78, so a near miss at the edges
// does not count as contact.
const EnemyParts::AlienLook& PatrollerLook() {
    // The spit leaves the mouth.
    static const EnemyParts::AlienLook look = EnemyParts::FramedLook(
        "Glorp", {1.3f, 1.4f}, 2.1f, 1.2f,
        {"glorp_a", {1.6f, 1.78f}, {0.5f, 0.0f}, "Mouth", {-0.45f, 0.55f}, &Animations});
    return look;
}
