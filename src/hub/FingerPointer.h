#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class RectTransform;

/// The guided steps' finger: a trigger "AnimateFinger" sets its hand bobbing towards the
/// control it points at (on real time, so it moves while anything else is paused).
class FingerPointer : public Component {
  public:
    /// The part that bobs (a child of the finger's rectangle).
    Ref<RectTransform> hand;
    float amplitude = 14.0f;
    float period = 0.8f;

    void SetTrigger(const std::string& name);
    bool Animating() const { return animating_; }
    void Update() override;

  private:
    bool animating_ = false;
    double startedAt_ = 0.0;
};
