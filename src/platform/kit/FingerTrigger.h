#pragma once
#include "platform/engine/Component.h"

/// The trigger finger on a firearm's grip: while Pressed, the finger is drawn pulled in.
/// Sits on the figure's "Finger" object.
class FingerTrigger : public Component {
  public:
    bool Pressed = false;
    /// How far the finger turns when pressed, degrees (clockwise: towards the grip).
    float pressedAngle = -35.0f;

    void LateUpdate() override;
};
