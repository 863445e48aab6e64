#pragma once
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Renderable.h"

/// A fading streak along the path its object took over the last `time` seconds (a bullet's
/// tracer). While `emitting` is false no new points are added and the streak shrinks away.
class TrailRenderer : public Renderable {
  public:
    /// Seconds of path the streak shows.
    float time = 0.08f;
    /// Width in world units at the head (newest point) and at the tail.
    float startWidth = 0.12f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Adds the object's position each frame while true.
    bool emitting = true;

    /// Number of path points held now.
    int PointCount() const { return static_cast<int>(points_.size()); }
    /// Forgets the path.
    void Clear() { points_.clear(); }

    void LateUpdate() override;
    void Draw(const RenderContext& context) override;

  private:
    struct Point {
        Vec2 position;
        double time;
    };
    std::vector<Point> points_;
};
