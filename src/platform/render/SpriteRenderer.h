#pragma once
#include <string>

#include "platform/engine/Vec2.h"
#include "platform/render/Renderable.h"
#include "platform/render/Renderer.h"

class Transform;

/// Draws an image (PNG or SVG under data/, cached by path) or, with no image, a solid
/// rectangle, centred on its pivot at the object's position. A negative scale mirrors it
/// (that is how actors face left or right); rotation follows the transform.
class SpriteRenderer : public Renderable {
  public:
    /// Image path relative to data/ (or absolute); empty draws a solid rectangle of `color`.
    std::string sprite;
    /// Size in world units before the transform's scale.
    Vec2 size{1.0f, 1.0f};
    /// The point of the sprite at the object's position, as fractions (0,0 bottom-left).
    Vec2 pivot{0.5f, 0.5f};
    /// Multiplied into the image (the colour itself for a solid rectangle).
    Color color = Color::White();
    /// Extra mirroring on top of the transform's.
    bool flipX = false;
    bool flipY = false;

    /// World axis-aligned bounds at the current transform (rotation included).
    Rect Bounds() const;
    void Draw(const RenderContext& context) override;
    void Preload(const RenderContext& context) override;

    /// The on-screen angle of a transform in degrees counter-clockwise: local rotations summed
    /// with each one's sense reversed below a mirroring parent, as the picture shows it.
    static float VisualRotation(const Transform& transform);

  private:
    /// The quad this frame draws; false when nothing shows (or, with cull, lies out of view).
    bool Quad(const RenderContext& context, bool cull, SpriteDraw& draw) const;
};
