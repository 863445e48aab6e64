#pragma once
#include <functional>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Renderable.h"

/// Draws flat shapes of solid colour: rectangles in the object's local space (scale and
/// rotation ignored), repeated side by side every `repeat` units when set. Scenery is built
/// from them because an opaque fill is nearly free for the software renderer, where a picture
/// across the screen costs milliseconds.
class SilhouetteRenderer : public Renderable {
  public:
    struct Span {
        Rect rect;  ///< local, y up
        Color color;
    };

    std::vector<Span> spans;
    /// Distance between repeats (0 draws the shapes once); -1, 0 and +1 repeats are drawn.
    float repeat = 0.0f;

    /// Adds the rows of a silhouette: everything under height(x) for x in [x0, x1) sampled
    /// every `step`, in rows `row` units tall from baseY up, coloured `cap` from capFrom up.
    void AddSilhouette(float x0, float x1, const std::function<float(float)>& height, float baseY,
                       float row, float step, Color color, float capFrom, Color cap);

    /// An ellipse by its centre and half sizes (local units).
    struct Ellipse {
        Vec2 centre;
        Vec2 radius;
    };
    /// Adds the rows of the union of some ellipses (a cloud, a bush), `row` units tall.
    void AddEllipses(const std::vector<Ellipse>& ellipses, float row, Color color);

    void Draw(const RenderContext& context) override;
};
