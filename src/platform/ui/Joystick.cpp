/*
 * Turns a held pointer into a stick deflection. Press and drag both hand the pointer's place to
 * Follow, which measures it against the ring, stores the result in input_ and moves the knob.
 * Release and disabling both go through Release, which clears the hold, the deflection and the
 * knob together.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

float Joystick::Horizontal() const {
    if (axisOptions == AxisOptions::Vertical) return 0.0f;
    if (held_) return input_.x;
    return Input::Horizontal();
}

float Joystick::Vertical() const {
    if (axisOptions == AxisOptions::Horizontal || !held_) return 0.0f;
    return input_.y;
}

bool Joystick::Ring(Vec2& center, float& radius) const {
    RectTransform* ring = background.Get();
    if (!ring) return false;
    Rect r = UiSystem::ScreenRectOf(ring->GetObject());
    center = r.Center();
    radius = r.w * 0.5f;
    return radius > 0.0f;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (held_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent&) {
    Release();
}

// A disabled component gets no more pointer calls, so the hold has to end here or the stick would
// stay deflected.
void Joystick::OnDisable() {
    Release();
}

void Joystick::Follow(Vec2 p) {
    Vec2 c;
    float radius = 0.0f;
    if (!Ring(c, radius)) return;
    Vec2 d{(p.x - c.x) / radius, (c.y - p.y) / radius};  // screen y runs down, the stick's up
    if (axisOptions == AxisOptions::Horizontal) d.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) d.x = 0.0f;
    float m = d.Length();
    // With a radius of 100 and the pointer 150 to the right, d.x is 1.5 and is cut to 1; shorter
    // pulls keep their length.
    if (m > 1.0f) d = d / m;
    input_ = m < deadZone ? Vec2{} : d;
    if (RectTransform* knob = handle.Get()) {
        // The knob moves in canvas units: radius in pixels over the canvas scale.
        Canvas* canvas = knob->GetCanvas();
        float s = canvas ? canvas->ScaleFactor() : 1.0f;
        knob->anchoredPosition = input_ * (radius / (s > 0.0f ? s : 1.0f)) * handleRange;
    }
}

void Joystick::Release() {
    held_ = false;
    input_ = {};
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = {};
}
