#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

/// A pressable widget: raises onClick when a pointer goes down and comes up on it. Its look is a
/// Graphic (targetGraphic, else the one on its own object) tinted while pressed or not
/// interactable. The Graphic also makes it hittable.
class Button : public Component, public PointerHandler {
  public:
    Event<> onClick;
    /// The graphic that shows the state; unset uses the Graphic on the button's object.
    Ref<Graphic> targetGraphic;
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable_; }
    /// A non-interactable button ignores presses but still covers what is under it.
    void SetInteractable(bool value);
    bool IsPressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    bool AcceptsPointer() const override { return interactable_; }

  private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};
