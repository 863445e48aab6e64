#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

class Image;
class PointerDownTrigger;

/// The jump control's press feedback: each press lifts the image's alpha to 0.8 and puts it
/// back to 0.5 after 0.2 s. The jump keys and the gamepad's south button press it too, through
/// the same pointer-down trigger the level listens to, so every control scheme jumps alike.
class JumpButton : public Component, public PointerHandler {
  public:
    /// The image whose alpha changes (the one on this object when unset).
    Ref<Image> image;

    /// Flashes the button (bound to its press).
    void OnJump();

    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& e) override;

  private:
    Routine ReturnColour();
    void SetAlpha(float alpha);
};
