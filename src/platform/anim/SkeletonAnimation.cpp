#include "platform/anim/SkeletonAnimation.h"

#include "platform/engine/Time.h"

void SkeletonAnimation::Start() { skeleton.UpdateWorldTransform(); }

void SkeletonAnimation::Update() {
    state_.Update(Time::deltaTime * timeScale);
    state_.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}
