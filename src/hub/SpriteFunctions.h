#pragma once
#include "platform/engine/Component.h"

class Camera;
class Object;

/// Stretching a sprite over the camera's view (backgrounds).
class SpriteFunctions {
  public:
    /// Scales the object so its sprite spans the view: with fitToScreenWidth not 0 the width
    /// becomes view width x multiplier / fitToScreenWidth, likewise the height; a fit of 0
    /// leaves that axis at 1. Nothing happens to an object without a sprite renderer.
    static void ResizeSpriteToScreen(Object& theSprite, const Camera& theCamera,
                                     int fitToScreenWidth, int fitToScreenHeight, int multiplier);
};

/// A background that fills the main camera's view (times `multiplier`) when first shown.
class BackgroundController : public Component {
  public:
    int multiplier = 1;
    void Start() override;
};

/// Drops the graphics quality to the lowest preset when it becomes active.
class Lowest_Quality_At_Start : public Component {
  public:
    void OnEnable() override;
};
