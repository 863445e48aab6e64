#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

/// An orthographic 2D camera at its object's position. It shows orthographicSize world units
/// above and below its centre; the width follows the output's aspect ratio. Screen points are
/// logical pixels with the origin at the top-left and y down; world y points up.
class Camera : public Component {
  public:
    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    /// What the frame is cleared to when this camera draws it.
    Color backgroundColor{0.08f, 0.09f, 0.14f, 1.0f};

    Camera();
    ~Camera() override;

    /// The camera that draws the world: the first enabled camera of the active scene (in
    /// creation order), else of the persistent scene; nullptr when there is none.
    static Camera* Main();

    /// World position of the view's centre.
    Vec2 Position() const;
    /// Output width and height in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    /// Width over height of the output.
    float Aspect() const;
    /// View size in world units: height 2 x orthographicSize, width height x aspect.
    float ViewHeight() const { return 2.0f * orthographicSize; }
    float ViewWidth() const { return ViewHeight() * Aspect(); }
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    /// The world rectangle in view.
    Rect ViewRect() const;

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
};
