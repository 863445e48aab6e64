#pragma once
#include "platform/ui/Joystick.h"

/// The floating variant: the ring is hidden until a finger touches the area, then jumps to that
/// point and shows; it hides again on release.
class FloatingJoystick : public Joystick {
  public:
    /// Hides the ring (a variant that wants it seen from the start shows it after this).
    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
};
