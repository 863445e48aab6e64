/*
 * Keeps the pressed and interactable flags and sets the graphic's tint again after each change to
 * them, so the look follows the state.
 */
#include "platform/ui/Button.h"

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Drops a press in progress, so making the button interactable again does not bring back the
    // pressed tint.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) onClick.Raise();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic.Get() : GetObject().GetComponent<Graphic>();
    if (!g) return;
    g->tint = !interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint;
}
