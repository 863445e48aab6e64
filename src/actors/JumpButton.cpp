/*
 * Turns a press by key, gamepad or pointer into a brief brightening of the button image. Update
 * raises the pointer-down trigger for keys, OnPointerDown handles touches, and both reach OnJump,
 * which starts the timed return to the resting alpha.
 */
#include "actors/JumpButton.h"

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"

namespace {
constexpr float kPressedAlpha = 0.8f;
constexpr float kRestAlpha = 0.5f;
constexpr float kFlashSeconds = 0.2f;
}  // namespace

void JumpButton::Awake() {
    if (!image) image = GetObject().GetComponent<Image>();
}

void JumpButton::Update() {
    // Keys and the gamepad press the button as a finger would, so the level's listener jumps.
    if (!Input::JumpPressedThisFrame()) return;
    // The flash does not depend on the trigger: without one, OnJump still runs.
    if (auto* trigger = GetObject().GetComponent<PointerDownTrigger>())
        trigger->onPointerDown.Raise();
    OnJump();
}

void JumpButton::OnPointerDown(const PointerEvent&) {
    OnJump();
}

void JumpButton::OnJump() {
    SetAlpha(kPressedAlpha);
    StartRoutine(ReturnColour());
}

Routine JumpButton::ReturnColour() {
    co_await WaitForSeconds{kFlashSeconds};
    SetAlpha(kRestAlpha);
}

void JumpButton::SetAlpha(float alpha) {
    // Only alpha is written, so the image keeps its tint; without an image nothing happens.
    if (Image* img = image.Get()) img->color.a = alpha;
}
