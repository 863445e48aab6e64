#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/CharacterState.h"

/// The hero's drawn figure under the child "Animation": legs, body, head and the aiming arm,
/// posed by the character state (standing, running stride, tucked jump, lying dead). The
/// character kit's figure takes its place once it exists; Player only sets the state.
class HeroFigure : public Component {
  public:
    /// Parts posed by the state (found by child name when unset).
    Ref<Object> legL;
    Ref<Object> legR;
    Ref<Object> body;
    /// Stride swing of the legs in degrees, and strides per second while running.
    float strideAngle = 28.0f;
    float strideRate = 2.6f;

    CharacterState State() const { return state_; }
    /// Changes the pose; setting the same state again keeps the animation running.
    void SetState(CharacterState state);

    void Awake() override;
    void Update() override;

  private:
    void Pose();
    CharacterState state_ = CharacterState::Idle;
    float phase_ = 0.0f;
};
