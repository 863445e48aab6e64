/*
 * Turns a state and its elapsed time into joint rotations in degrees and offsets in world units.
 * The switch picks amounts and the shared block at the end writes them all, so whatever a state
 * leaves at zero undoes the previous pose, with no easing between states.
 */
#include "platform/kit/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace {
constexpr float kPi = 3.14159265358979f;

void Set(Transform* t, float rotation) {
    if (t) t->localRotation = rotation;
}
}  // namespace

void CharacterPose::Apply(const Joints& j, CharacterState state, float t) {
    float legL = 0.0f, legR = 0.0f, hipsLift = 0.0f, lean = 0.0f, fall = 0.0f;
    switch (state) {
        case CharacterState::Walk:
        case CharacterState::Run: {
            float speed = state == CharacterState::Run ? 3.0f : 1.8f;
            // Run makes three cycles a second: at t = 1/12 the sine is 1, so the legs stand at 32
            // and -32.
            float swing =
                std::sin(2.0f * kPi * speed * t) * (state == CharacterState::Run ? 32.0f : 20.0f);
            legL = swing;
            legR = -swing;
            // The absolute value lifts the hips twice per cycle, once per step.
            hipsLift = 0.04f * std::fabs(std::sin(2.0f * kPi * speed * t));
            lean = state == CharacterState::Run ? -6.0f : -2.0f;
            break;
        }
        case CharacterState::Jump:
            legL = 28.0f;
            legR = -22.0f;
            break;
        case CharacterState::DeathB:
        case CharacterState::DeathF:
            // Topple over in a third of a second, then lie still on the ground.
            fall = std::min(t / 0.35f, 1.0f);
            break;
        default:
            hipsLift = 0.012f * std::sin(2.0f * kPi * 0.8f * t);  // breathing
            break;
    }
    Set(j.legL, legL);
    Set(j.legR, legR);
    Set(j.upper, lean);
    if (j.body) j.body->localPosition = {0.0f, kHipsY + hipsLift};
    if (j.animation) {
        float angle = state == CharacterState::DeathF ? -90.0f : 90.0f;
        // Halfway through a DeathB fall this gives 45 degrees and a drop of 0.4.
        j.animation->localRotation = angle * fall;
        j.animation->localPosition = {0.0f, -0.8f * fall};
    }
}
