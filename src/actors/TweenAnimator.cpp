/*
 * Plays one tween at a time by scaling, moving and tinting relative to a stored rest look.
 * SetTrigger selects the clip and draws its first frame; Update then advances the time and hands a
 * fraction from 0 to 1 to Apply, which writes the transform and the sprite colours. A negative
 * fraction tells Apply to restore the rest look.
 */
#include "actors/TweenAnimator.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void TweenAnimator::AddClip(const std::string& trigger, Clip clip) {
    clips_[trigger] = clip;
}

void TweenAnimator::SetTrigger(const std::string& trigger) {
    ++fired_[trigger];
    auto it = clips_.find(trigger);
    if (it == clips_.end()) return;
    if (!playing_.empty()) Apply(-1.0f);  // back to rest before the new clip starts from it
    CaptureRest();
    playing_ = trigger;
    elapsed_ = 0.0f;
    // Shows the start values at once instead of leaving the rest look until the next Update.
    Apply(0.0f);
}

int TweenAnimator::TriggerCount(const std::string& trigger) const {
    auto it = fired_.find(trigger);
    return it == fired_.end() ? 0 : it->second;
}

void TweenAnimator::CaptureRest() {
    // Capture once: later clips start from the same rest look, never from a clip's end.
    if (restCaptured_) return;
    restCaptured_ = true;
    restScale_ = GetTransform().localScale;
    restPosition_ = GetTransform().localPosition;
    restColours_.clear();
    for (SpriteRenderer* s : GetObject().GetComponentsInChildren<SpriteRenderer>(true))
        restColours_.emplace_back(s, s->color);
}

void TweenAnimator::Start() {
    if (!startTrigger.empty()) SetTrigger(startTrigger);
}

void TweenAnimator::Update() {
    if (playing_.empty()) return;
    const Clip& clip = clips_[playing_];
    elapsed_ += Time::deltaTime;
    // A zero duration counts as finished, which also avoids dividing by zero. At 0.15 s into a 0.3
    // s clip t is 0.5.
    float t = clip.duration > 0.0f ? std::min(elapsed_ / clip.duration, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        // Must run before playing_ is cleared: Apply takes an empty name as a request for the rest
        // look, so the end look would be lost.
        Apply(clip.returnToRest ? -1.0f : 1.0f);
        playing_.clear();
        return;
    }
    Apply(t);
}

void TweenAnimator::Apply(float t) {
    Transform& tr = GetTransform();
    if (t < 0.0f || playing_.empty()) {
        // Rest look.
        tr.localScale = restScale_;
        tr.localPosition = restPosition_;
        for (auto& [sprite, colour] : restColours_)
            if (SpriteRenderer* sr = sprite.Get()) sr->color = colour;
        return;
    }
    const Clip& clip = clips_[playing_];
    // From scale 1 to 2, t = 0.25 gives a factor of 1.25.
    float s = clip.startScale + (clip.endScale - clip.startScale) * t;
    tr.localScale = restScale_ * s;
    tr.localPosition = restPosition_ + clip.endOffset * t;
    Color tint = Lerp(clip.startTint, clip.endTint, t);
    // The tint multiplies the stored colour, not the current one, so it does not build up: a rest
    // value of 0.8 under a tint of 0.5 is 0.4 on every frame.
    for (auto& [sprite, colour] : restColours_)
        if (SpriteRenderer* sr = sprite.Get()) sr->color = Mul(colour, tint);
}
