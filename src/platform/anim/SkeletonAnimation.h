#pragma once
#include <map>
#include <memory>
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
    using AnimationSet = std::map<std::string, SkeletonClip>;
    /// The animations by name (filled by content before the first frame), unless a shared set
    /// is given.
    AnimationSet animations;
    /// Plays from a set authored once for every instance of a kind, instead of `animations`:
    /// a level of such skeletons then reads one copy of the key frames.
    void ShareAnimations(std::shared_ptr<const AnimationSet> set);
    /// The set played from: the shared one, else `animations`.
    const AnimationSet& Animations() const { return shared_ ? *shared_ : animations; }
    /// Multiplier of game time for this skeleton.
    float timeScale = 1.0f;

    AnimationState& State() { return state_; }

    void Start() override;
    void Update() override;

  private:
    std::shared_ptr<const AnimationSet> shared_;
    AnimationState state_;
};
