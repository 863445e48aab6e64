#pragma once
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

/// A horizontal bar showing a value between minValue and maxValue: the background (color, or
/// backgroundSprite) over its whole box and the fill (fillColor, or fillSprite) from the left
/// up to the value. While interactable, pressing or dragging on it sets the value.
class Slider : public Graphic, public PointerHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    bool interactable = true;
    Color fillColor{0.30f, 0.78f, 0.36f, 1.0f};
    std::string backgroundSprite;
    std::string fillSprite;
    /// Raised with the new value whenever SetValue or a drag changes it.
    Event<float> onValueChanged;

    Slider() { color = {0.15f, 0.15f, 0.18f, 1.0f}; }

    /// The value, within the range.
    float Value() const;
    /// Sets the value clamped to the range (a NaN is refused with a log line); raises
    /// onValueChanged when it changed.
    void SetValue(float value);
    /// Same, without raising onValueChanged (filling a screen from saved settings).
    void SetValueWithoutNotify(float value);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void DrawUi(Renderer& renderer, const Rect& screenRect, float scale) override;
    void OnPointerDown(const PointerEvent& e) override { SetFromScreen(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromScreen(e.position); }
    bool AcceptsPointer() const override { return interactable; }

  private:
    float Clamp(float v) const;
    void SetFromScreen(Vec2 screenPoint);
    float value_ = 0.0f;
};
