#pragma once
#include "platform/engine/Component.h"

/// Turns its object steadily (a portal's swirl, a coin's glint), in game time.
class Spinner : public Component {
  public:
    /// Degrees per second, counter-clockwise.
    float degreesPerSecond = 90.0f;

    void Update() override;
};
