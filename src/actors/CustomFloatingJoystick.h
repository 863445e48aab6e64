#pragma once
#include "platform/ui/FloatingJoystick.h"

/// The level's floating joystick, with its background shown from the first frame (the plain
/// floating joystick hides it until the first touch). After the first release the floating
/// rules apply: shown while touched, hidden otherwise.
class CustomFloatingJoystick : public FloatingJoystick {
  public:
    void Start() override;
    /// Shows or hides the background (for scene events).
    void BackgroundSetActive(bool value);
};
