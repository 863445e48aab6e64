/*
 * Each update advances the animation state by scaled game time, applies it to the skeleton, then
 * derives world poses from the new local ones.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/engine/Time.h"

void SkeletonAnimation::ShareAnimations(std::shared_ptr<const AnimationSet> set) {
    shared_ = std::move(set);
    // A null set returns playback to the component's own animations.
    state_.UseAnimations(shared_ ? *shared_ : animations);
}

void SkeletonAnimation::Start() {
    skeleton.UpdateWorldTransform();
}

void SkeletonAnimation::Update() {
    state_.Update(Time::deltaTime * timeScale);
    state_.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}
