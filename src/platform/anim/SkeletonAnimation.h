#pragma once
#include <map>
#include <string>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonClip.h"
#include "platform/engine/Component.h"

/// The skeletal runtime on an object: a skeleton, its named animations and the animation state
/// that plays them. Each Update advances the state in game time, poses the skeleton and
/// updates its world transforms (which moves the bones' attachments). Game code that poses
/// bones itself does so after that, in LateUpdate, and calls UpdateWorldTransform again.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() : state_(animations) {}

    Skeleton skeleton;
    /// The animations by name (filled by content before the first frame).
    std::map<std::string, SkeletonClip> animations;
    /// Multiplier of game time for this skeleton.
    float timeScale = 1.0f;

    AnimationState& State() { return state_; }

    void Start() override;
    void Update() override;

private:
    AnimationState state_;
};
