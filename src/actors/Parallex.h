#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// One parallax background layer. Follows the camera's x at parallexEffect of its speed
/// (0 stays with the world, 1 moves with the camera) and jumps one sprite width ahead or back
/// whenever the view has run past it, so a row of repeated tiles always covers the view.
class Parallex : public Component {
  public:
    /// The sprite's width in world units (read from the sprite when the layer starts).
    float length = 0.0f;
    float startPos = 0.0f;
    float parallexEffect = 0.5f;

    /// Places the layer for a camera at x = newXPosition.
    void OnCameraXMovement(float newXPosition);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription cameraMoves_;
};
