#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class SpriteRenderer;

/// A small animator for pickups and the hero's figure: named triggers, each playing a short
/// tween over the object (scale, rise, tint and fade of every sprite under it) in game time.
/// Setting a trigger without a clip only records it.
class TweenAnimator : public Component {
  public:
    /// One tween, from its start values at t = 0 to its end values at t = duration.
    struct Clip {
        float duration = 0.3f;
        /// Multipliers of the object's local scale.
        float startScale = 1.0f;
        float endScale = 1.0f;
        /// Offset from the object's rest position, in local units.
        Vec2 endOffset;
        /// Multiplied into every sprite's colour.
        Color startTint = Color::White();
        Color endTint = Color::White();
        /// Go back to the rest look at the end (a flash) instead of keeping the end look.
        bool returnToRest = false;
    };

    /// A trigger fired by itself on the first frame (one-shot effects), or "".
    std::string startTrigger;

    /// Defines the clip a trigger plays.
    void AddClip(const std::string& trigger, Clip clip);
    /// Fires a trigger: plays its clip from the start (replacing a running one).
    void SetTrigger(const std::string& trigger);
    /// How many times the trigger has fired on this animator.
    int TriggerCount(const std::string& trigger) const;
    /// The trigger whose clip plays now, or "".
    const std::string& Playing() const { return playing_; }

    void Start() override;
    void Update() override;

  private:
    void Apply(float t);
    void CaptureRest();

    std::map<std::string, Clip> clips_;
    std::map<std::string, int> fired_;
    std::string playing_;
    float elapsed_ = 0.0f;
    bool restCaptured_ = false;
    Vec2 restScale_;
    Vec2 restPosition_;
    std::vector<std::pair<Ref<SpriteRenderer>, Color>> restColours_;
};
