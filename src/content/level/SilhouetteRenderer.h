#pragma once
#include <functional>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Renderable.h"

/// Draws the scenery's flat vector shapes in solid colour, in the object's local space (scale
/// and rotation ignored), repeated side by side every `repeat` units when set: rectangles,
/// outlines over a base line (mountains, hills), unions of ellipses (clouds) and vertical
/// gradients (the sky). Outlines and ellipses are traced at the screen's own resolution each
/// frame, so their edges are smooth curves at any zoom, and everything is drawn as opaque
/// filled rectangles, which are nearly free for the software renderer where a picture
/// across the screen costs milliseconds.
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

  private:
    void DrawProfile(const RenderContext& ctx, const Profile& p, Vec2 origin);
    void DrawEllipses(const RenderContext& ctx, const EllipseGroup& g, Vec2 origin);
    void DrawGradient(const RenderContext& ctx, const Gradient& g, Vec2 origin);
};
