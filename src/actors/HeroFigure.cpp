/*
 * Poses a figure by rotating its two legs and body according to the current state. A state change
 * poses it at once; after that only running needs Update, which advances the phase and poses
 * again. Pose writes every rotation each time, so nothing of the previous state remains.
 */
#include "actors/HeroFigure.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
// Lying on the back, as the figure falls.
constexpr float kDeathTilt = 90.0f;
constexpr float kTuck = 35.0f;
}  // namespace

void HeroFigure::Awake() {
    if (!legL) legL = GetObject().FindChild("Body/LegL");
    if (!legR) legR = GetObject().FindChild("Body/LegR");
    if (!body) body = GetObject().FindChild("Body");
    Pose();
}

void HeroFigure::SetState(CharacterState state) {
    // Repeating the current state must not reset the phase, or a run requested every frame would
    // never get past its first step.
    if (state == state_) return;
    state_ = state;
    phase_ = 0.0f;
    Pose();
}

void HeroFigure::Update() {
    if (state_ != CharacterState::Run) return;
    phase_ += Time::deltaTime * strideRate;
    Pose();
}

void HeroFigure::Pose() {
    float swing = 0.0f, tilt = 0.0f, tuckL = 0.0f, tuckR = 0.0f;
    switch (state_) {
        case CharacterState::Run:
            // One whole unit of phase is one full swing: at 0.25 the left leg stands at
            // +strideAngle and the right at -strideAngle.
            swing = strideAngle * std::sin(phase_ * kTwoPi);
            break;
        case CharacterState::Jump:
            tuckL = kTuck;
            tuckR = -kTuck * 0.5f;
            break;
        case CharacterState::DeathB:
            tilt = kDeathTilt;
            break;
        default:
            break;
    }
    if (Object* l = legL.Get()) l->transform.localRotation = swing + tuckL;
    if (Object* r = legR.Get()) r->transform.localRotation = -swing + tuckR;
    if (Object* b = body.Get()) b->transform.localRotation = tilt;
}
