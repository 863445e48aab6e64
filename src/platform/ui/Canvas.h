#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

/// The root of a UI tree. Its children are laid out in canvas units (y up, origin at the
/// bottom-left), drawn over the world in sortingOrder (higher on top) and take pointer presses
/// top-most first.
///
/// ScreenSpace: covers the output; canvas units are scaled from referenceResolution so that
/// width (matchWidthOrHeight 0), height (1) or a blend of both fit, so any aspect works.
/// WorldSpace: a panel in the world (health bars over actors); its size is the RectTransform's
/// sizeDelta on the canvas object (else referenceResolution), each unit worldUnitsPerUnit world
/// units, the object's position at its pivot, drawn through the main camera under screen canvases.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 matches the reference width, 1 the height; between blends them.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    /// WorldSpace only: world units per canvas unit.
    float worldUnitsPerUnit = 0.01f;

    Canvas();
    ~Canvas() override;

    /// Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& All();

    /// Active, enabled and in a live scene (WorldSpace also needs a camera).
    bool IsShown() const;
    /// Screen pixels per canvas unit (horizontally).
    float ScaleFactor() const;
    /// The canvas size in canvas units.
    Vec2 Size() const;
    Rect RootRect() const { return {0.0f, 0.0f, Size().x, Size().y}; }

    /// Maps a canvas rectangle (y up) to screen pixels (top-left origin, y down).
    Rect ToScreen(const Rect& canvasRect) const;
    Vec2 ToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;

  private:
    Vec2 WorldOrigin() const;    // world position of canvas point (0, 0)
    float WorldPerUnit() const;  // world units per canvas unit, scale included
};
