#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

/// An on-screen stick. Its object's box (with a Graphic, transparent is fine) is the touch area;
/// `background` is the ring whose radius is one full deflection and `handle` the knob that
/// follows the finger. The fixed variant keeps the ring where the scene put it.
/// While no finger holds it, the keyboard, a game controller and scripts (Input::Horizontal)
/// drive its horizontal axis, so every control scheme moves the hero through the same widget.
class Joystick : public Component, public PointerHandler {
  public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    /// How far the knob travels, in ring radii.
    float handleRange = 1.0f;
    /// Deflections shorter than this (0..1) read as 0.
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;

    /// The current horizontal deflection in [-1, 1]: the finger's while held, else the merged
    /// keyboard / controller / script axis; 0 when nothing moves it.
    float Horizontal() const;
    /// The vertical deflection in [-1, 1] while held (up positive), else 0.
    float Vertical() const;
    /// True while a finger or the mouse holds the stick.
    bool IsHeld() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

  protected:
    /// Screen centre and radius (pixels) of the ring; false when there is no ring.
    bool Ring(Vec2& center, float& radius) const;
    void Follow(Vec2 screenPoint);
    void Release();

    Vec2 input_;
    bool held_ = false;
};
