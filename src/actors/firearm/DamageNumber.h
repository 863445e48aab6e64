#pragma once
#include "platform/engine/Component.h"

/// Makes a floating damage number drift up and fade out over its short life (the bullet
/// removes it after half a second).
class DamageNumber : public Component {
  public:
    /// Units a second upwards.
    float riseSpeed = 1.6f;
    /// Seconds over which the text fades to nothing.
    float fadeTime = 0.5f;

    void Update() override;

  private:
    float age_ = 0.0f;
};
