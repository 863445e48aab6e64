/*
 * Moves the ring to the finger and shows it before Joystick handles the press, and hides it after
 * Joystick has handled the release.
 */
#include "platform/ui/FloatingJoystick.h"

#include "platform/ui/Canvas.h"

void FloatingJoystick::Start() {
    if (RectTransform* ring = background.Get()) ring->GetObject().SetActive(false);
}

void FloatingJoystick::OnPointerDown(const PointerEvent& e) {
    if (RectTransform* ring = background.Get()) {
        // The event position is in screen pixels, so the ring's canvas converts it first.
        if (Canvas* canvas = ring->GetCanvas())
            ring->SetPivotPosition(canvas->ScreenToCanvas(e.position));
        ring->GetObject().SetActive(true);
    }
    Joystick::OnPointerDown(e);
}

void FloatingJoystick::OnPointerUp(const PointerEvent& e) {
    Joystick::OnPointerUp(e);
    if (RectTransform* ring = background.Get()) ring->GetObject().SetActive(false);
}
