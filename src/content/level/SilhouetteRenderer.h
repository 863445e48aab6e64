#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Renderable.h"

struct PaintedImage;

/// Draws the scenery's flat vector shapes in solid colour, in the object's local space (scale
/// and rotation ignored), repeated side by side every `repeat` units when set: rectangles,
/// outlines over a base line (mountains, hills), unions of ellipses (clouds) and vertical
/// gradients (the sky). Outlines and ellipses are traced at the screen's own resolution, so
/// their edges are smooth curves at any zoom. They are traced once per zoom into pictures the
/// renderer keeps (one set serves every repeat), made while the level loads; a frame copies
/// them pixel for pixel, their opaque parts hiding what lies behind as the opaque filled
/// rectangles of the rest do. Set the shapes up before the layer is first drawn.
class SilhouetteRenderer : public Renderable {
  public:
    struct Span {
        Rect rect;  ///< local, y up
        Color color;
    };
    /// Everything between a base line and an outline sampled at a fixed step, coloured `cap`
    /// where the outline rises above a second line (snow on the peaks).
    struct Profile {
        float x0 = 0.0f;
        float step = 0.1f;
        float baseY = 0.0f;
        std::vector<float> heights;  ///< above baseY, one per step
        std::vector<float> capFrom;  ///< above baseY; empty for no cap
        Color color;
        Color cap;
    };
    /// An ellipse by its centre and half sizes (local units).
    struct Ellipse {
        Vec2 centre;
        Vec2 radius;
    };
    struct EllipseGroup {
        std::vector<Ellipse> ellipses;
        Color color;
    };
    struct Gradient {
        Rect rect;  ///< local, y up
        Color bottom, top;
    };

    /// Columns of one traced picture: a layer's width is cut into pictures this wide, so only
    /// those in view are drawn and none is too wide for a texture.
    static constexpr int kPictureWidth = 512;

    std::vector<Span> spans;
    std::vector<Profile> profiles;
    std::vector<EllipseGroup> ellipseGroups;
    std::vector<Gradient> gradients;
    /// Distance between repeats (0 draws the shapes once); -1, 0 and +1 repeats are drawn.
    float repeat = 0.0f;

    /// Adds the shape under height(x) for x in [x0, x1], sampled every `step` from baseY up
    /// (the outline is straight between samples); coloured `cap` above capFrom(x) when given.
    void AddProfile(float x0, float x1, const std::function<float(float)>& height, float baseY,
                    float step, Color color, const std::function<float(float)>& capFrom = {},
                    Color cap = {});
    /// Adds the union of some ellipses (a cloud, a bush) in one colour.
    void AddEllipses(const std::vector<Ellipse>& ellipses, Color color);
    /// Adds a rectangle shaded from one colour at its bottom to another at its top.
    void AddGradient(Rect rect, Color bottom, Color top);

    /// The outline's height above baseY at a local x (the profile's ends hold outside it).
    static float HeightAt(const Profile& profile, const std::vector<float>& heights, float x);

    void Draw(const RenderContext& context) override;
    /// Traces the outlines and ellipses at the camera's zoom and has the renderer keep them.
    void Preload(const RenderContext& context) override;

  private:
    /// A profile traced at one zoom, in pixel rows above its base line: the shape reaches
    /// `top` and its body colour `body` (below the cap) in each column; every column is body
    /// colour up to `solid` and nothing reaches above `highest`.
    struct TracedProfile {
        int columns = 0;
        int solid = 0, highest = 0;
        std::vector<int> top, body;
    };
    /// The ellipses traced at one zoom: the box round all of them, in pixels.
    struct TracedEllipses {
        float left = 0.0f, top = 0.0f;  ///< local
        int columns = 0, rows = 0;
    };
    /// What the shapes look like at the zoom last drawn.
    struct Traced {
        float pixelsPerUnit = 0.0f;
        uint64_t shapes = 0;  ///< stands for the shapes' geometry and colours
        std::vector<TracedProfile> profiles;
        size_t ellipseGroups = 0;
        TracedEllipses ellipses;
    };

    const Traced& TraceAt(float pixelsPerUnit);
    uint64_t Key(int kind, size_t index, int picture) const;
    PaintedImage PaintProfile(size_t index, int picture) const;
    PaintedImage PaintEllipses(int picture) const;
    void DrawProfile(const RenderContext& ctx, size_t index, Vec2 origin);
    void DrawEllipses(const RenderContext& ctx, Vec2 origin);
    void DrawGradient(const RenderContext& ctx, const Gradient& g, Vec2 origin);

    Traced traced_;
};
