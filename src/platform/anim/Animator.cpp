/*
 * Chooses a frame animation from named parameters and writes its current frame to a sprite's image
 * and transform. The setters store values and raise parametersChanged_; Update then picks a
 * triggered animation or the base one for the state, and ShowFrame draws it. A triggered animation
 * holds off the base one until it ends, whatever the state becomes meanwhile. Start must have
 * found the target before frames can change its pose, since they are applied to the rest pose
 * captured there.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
    parametersChanged_ = true;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    parametersChanged_ = true;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    // Counts raises only: neither a reset nor an animation that consumes the trigger lowers it.
    ++triggerCounts_[name];
    parametersChanged_ = true;
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_[name] = false;
}

bool Animator::GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

const FrameAnimation* Animator::Base() const {
    const auto& all = States();
    auto it = all.find(GetInteger(stateParameter));
    return it == all.end() ? nullptr : &it->second;
}

void Animator::Start() {
    if (SpriteRenderer* s = target.Get()) {
        const Transform& t = s->GetTransform();
        restPosition_ = t.localPosition;
        restScale_ = t.localScale;
        restRotation_ = t.localRotation;
        restCaptured_ = true;
    }
}

void Animator::Play(const FrameAnimation* animation, const std::string& name) {
    // Only the pointer is kept, so the animation must stay in its map while it plays.
    current_ = animation;
    currentName_ = name;
    time_ = 0.0f;
    // No real index is -1, so ShowFrame treats the first frame as a change and draws it.
    frame_ = -1;
}

void Animator::Update() {
    time_ += Time::deltaTime;
    if (playingTrigger_ && current_ && time_ >= current_->Duration()) {
        playingTrigger_ = false;
        bools_[actionParameter] = false;
        shownState_ = -1;  // back to the base animation from its start
        // Forces the choice below to run in this same update, so no frame passes on the finished
        // animation.
        parametersChanged_ = true;
    }
    if (parametersChanged_) {
        parametersChanged_ = false;
        // A raised trigger with an animation of its own interrupts whatever plays.
        for (const auto& [name, animation] : TriggerAnimations()) {
            auto it = triggers_.find(name);
            if (it == triggers_.end() || !it->second) continue;
            // Consumes this trigger only. Others raised at the same time stay set and get their
            // turn when the parameters are next looked at, at the latest when this animation ends.
            it->second = false;
            playingTrigger_ = true;
            Play(&animation, animation.name.empty() ? name : animation.name);
            break;
        }
        if (!playingTrigger_) {
            int state = GetInteger(stateParameter);
            // Setting the state to the value it already has does not restart its animation.
            if (state != shownState_ || !current_) {
                shownState_ = state;
                const FrameAnimation* base = Base();
                Play(base, base ? base->name : std::string());
            }
        }
    }
    ShowFrame();
}

void Animator::ShowFrame() {
    if (!current_ || current_->frames.empty()) return;
    const int n = static_cast<int>(current_->frames.size());
    int index = static_cast<int>(std::floor(time_ * current_->framesPerSecond));
    // With 6 frames at 8 per second, 1 s gives index 8: a loop wraps it to 2, a single pass holds
    // 5.
    index = current_->loop ? index % n : (index < n ? index : n - 1);
    if (index < 0) index = 0;
    if (index == frame_) return;
    frame_ = index;
    ++framesShown_;
    SpriteRenderer* s = target.Get();
    if (!s) return;
    const FrameAnimation::Frame& f = current_->frames[static_cast<size_t>(index)];
    if (!f.sprite.empty()) s->sprite = f.sprite;
    if (!restCaptured_) return;
    Transform& t = s->GetTransform();
    // Built from the rest pose, not the current one, so offsets do not pile up from frame to
    // frame. Scale multiplies, so a part mirrored by a negative rest scale stays mirrored.
    t.localPosition = restPosition_ + f.offset;
    t.localScale = {restScale_.x * f.scale.x, restScale_.y * f.scale.y};
    t.localRotation = restRotation_ + f.rotation;
}
