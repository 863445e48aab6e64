/*
 * Keeps a number within a range and sets it from pointer positions. A press or drag becomes a
 * fraction of the bar's screen width, then a value through SetNormalizedValue and SetValue, which
 * raises the event on a change. SetValueWithoutNotify is the one place that stores value_.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

float Slider::Clamp(float v) const {
    // std::clamp needs its lower limit first, so the limits are sorted; a slider with minValue
    // above maxValue then works and runs backwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamps again on reading, as the public limits may have changed since the value was stored.
float Slider::Value() const {
    return Clamp(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (std::isnan(value)) {
        Log::Warning("Slider " + Name() + ": value is not a number; kept at " +
                     std::to_string(Value()));
        return;
    }
    value_ = Clamp(value);
}

void Slider::SetValue(float value) {
    float before = Value();
    SetValueWithoutNotify(value);
    // Compares the values as read, so with wholeNumbers a move from 2 to 2.3 raises nothing.
    if (Value() != before) onValueChanged.Raise(Value());
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    // An empty range reads as 0 instead of dividing by zero.
    if (std::fabs(range) < 1e-9f) return 0.0f;
    return std::clamp((Value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    // A NaN is passed on unclamped so that SetValueWithoutNotify refuses and logs it.
    if (std::isnan(fraction)) return SetValue(fraction);
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFromScreen(Vec2 p) {
    Rect r = UiSystem::ScreenRectOf(GetObject());
    if (r.w <= 0.0f) return;
    SetNormalizedValue((p.x - r.x) / r.w);
}

void Slider::DrawUi(Renderer& renderer, const Rect& r, float) {
    SpriteDraw bg;
    bg.texture = backgroundSprite;
    bg.dst = r;
    bg.color = DrawColor();
    renderer.DrawSprite(bg);
    float f = NormalizedValue();
    if (f <= 0.0f) return;
    SpriteDraw fill;
    fill.texture = fillSprite;
    fill.dst = {r.x, r.y, r.w * f, r.h};
    fill.uv = {0.0f, 0.0f, f, 1.0f};
    fill.color = {fillColor.r * tint.r, fillColor.g * tint.g, fillColor.b * tint.b,
                  fillColor.a * tint.a};
    renderer.DrawSprite(fill);
}
