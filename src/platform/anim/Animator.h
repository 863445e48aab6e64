#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/anim/FrameAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class SpriteRenderer;

/// The monster kit's animator: integer, boolean and trigger parameters that choose frame
/// animations for one sprite part. The integer parameter named `stateParameter` ("State")
/// picks the base animation from `states`; a trigger that has an entry in `triggerAnimations`
/// ("Attack") plays that animation once over the base one and, when it ends, clears the
/// boolean `actionParameter` ("Action") and returns to the base animation. Plays in game
/// time in Update; a disabled animator holds its frame (that is how off-screen monsters are
/// culled).
class Animator : public Component {
  public:
    /// The sprite part whose image and pose are driven.
    Ref<SpriteRenderer> target;
    std::string stateParameter = "State";
    std::string actionParameter = "Action";
    /// Base animations by the value of the state parameter.
    std::map<int, FrameAnimation> states;
    /// One-shot animations by trigger name.
    std::map<std::string, FrameAnimation> triggerAnimations;

    /// A kind's animations, authored once for all its instances.
    struct AnimationSet {
        std::map<int, FrameAnimation> states;
        std::map<std::string, FrameAnimation> triggerAnimations;
    };
    /// Plays from a shared set instead of `states` and `triggerAnimations`: a level full of one
    /// kind of monster then keeps (and reads each frame) one copy of its frames.
    void ShareAnimations(std::shared_ptr<const AnimationSet> set) { shared_ = std::move(set); }
    /// The animations played from: the shared set's, else this animator's own.
    const std::map<int, FrameAnimation>& States() const {
        return shared_ ? shared_->states : states;
    }
    const std::map<std::string, FrameAnimation>& TriggerAnimations() const {
        return shared_ ? shared_->triggerAnimations : triggerAnimations;
    }

    void SetInteger(const std::string& name, int value);
    /// The parameter's value, 0 when never set.
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    /// The parameter's value, false when never set.
    bool GetBool(const std::string& name) const;
    /// Raises a trigger; it stays set until an animation consumes it or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// True while the trigger is set and not yet consumed.
    bool GetTrigger(const std::string& name) const;
    /// How many times the trigger has been raised.
    int TriggerCount(const std::string& name) const;

    /// Name of the animation shown now ("" before the first update or with none for the state).
    const std::string& CurrentAnimation() const { return currentName_; }
    /// Index of the frame shown now.
    int CurrentFrame() const { return frame_; }
    /// Game seconds the current animation has played.
    float PlaybackTime() const { return time_; }
    /// Frame changes shown since start (stands still while the animator is disabled).
    int FramesShown() const { return framesShown_; }

    void Start() override;
    void Update() override;

  private:
    const FrameAnimation* Base() const;
    void Play(const FrameAnimation* animation, const std::string& name);
    void ShowFrame();

    std::shared_ptr<const AnimationSet> shared_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> triggerCounts_;
    // Set by the parameter setters: only then does Update look the parameters up again.
    bool parametersChanged_ = true;
    const FrameAnimation* current_ = nullptr;
    std::string currentName_;
    bool playingTrigger_ = false;
    int shownState_ = -1;
    float time_ = 0.0f;
    int frame_ = -1;
    int framesShown_ = 0;
    bool restCaptured_ = false;
    Vec2 restPosition_;
    Vec2 restScale_{1.0f, 1.0f};
    float restRotation_ = 0.0f;
};
