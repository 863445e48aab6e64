#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

class Renderer;

/// A visible UI element, drawn in its RectTransform's box when its canvas draws (in tree order:
/// later siblings on top). With raycastTarget it is hit by pointer presses and blocks what lies
/// under it, even when fully transparent.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// Multiplied into color when drawn; a Button sets it for its pressed and disabled looks.
    Color tint = Color::White();

    /// Draws in screenRect (pixels); scale is screen pixels per canvas unit. Render stage only.
    virtual void DrawUi(Renderer& renderer, const Rect& screenRect, float scale) = 0;

    /// color x tint.
    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};
