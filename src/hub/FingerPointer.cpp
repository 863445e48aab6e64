/*
 * Bobs a hand graphic along its y axis once the trigger has started the clock.
 */
#include "hub/FingerPointer.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

void FingerPointer::SetTrigger(const std::string& name) {
    if (name != "AnimateFinger") return;
    animating_ = true;
    startedAt_ = Time::realtimeSinceStartup;
}

void FingerPointer::Update() {
    RectTransform* h = hand.Get();
    if (!animating_ || !h) return;
    // One bob lasts one period: halfway through, |sin| is 1 and y is -14 with the default
    // amplitude; at the end y is back at 0.
    const double t = (Time::realtimeSinceStartup - startedAt_) / period;
    h->anchoredPosition.y =
        -amplitude * static_cast<float>(std::fabs(std::sin(t * std::numbers::pi)));
}
