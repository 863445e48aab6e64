#pragma once
#include "platform/kit/CharacterState.h"

class Transform;

/// The character's body motion for each animation state: breathing while idle, swinging legs
/// while running, tucked legs in a jump, a fall when dead. Pure: the same state and time
/// always give the same pose.
class CharacterPose {
  public:
    /// The joints the pose moves (any may be nullptr).
    struct Joints {
        Transform* animation = nullptr;
        Transform* body = nullptr;
        Transform* legL = nullptr;
        Transform* legR = nullptr;
        Transform* upper = nullptr;
    };

    /// Where the hips sit when standing (the Body joint's local position).
    static constexpr float kHipsY = -0.45f;

    /// Poses the joints for a state, t game seconds after it began.
    static void Apply(const Joints& joints, CharacterState state, float t);
};
