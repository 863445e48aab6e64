/*
 * Records where the object has been and draws the path as a chain of rotated quads. LateUpdate()
 * drops expired points from points_ and appends the current position; Draw() joins neighbouring
 * points, oldest first, and derives width and colour from their age.
 */
#include "actors/firearm/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void TrailRenderer::LateUpdate() {
    double now = Time::time;
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    Vec2 here = GetTransform().Position();
    // An object at rest adds no points, so its streak runs out even while emitting is true.
    if (points_.empty() || Vec2::Distance(points_.back().position, here) > 1e-4f)
        points_.push_back({here, now});
}

void TrailRenderer::Draw(const RenderContext& ctx) {
    if (points_.size() < 2 || time <= 0.0f) return;
    float ppu = ctx.camera.PixelsPerUnit();
    double now = Time::time;
    // One solid quad per segment, turned along it; older segments are thinner and fainter.
    for (size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        // The newer end sets the age of the whole segment: with time at 0.08, a point 0.04 s old
        // gives 0.5, and widths of 0.12 and 0 then give 0.06 world units.
        float age = std::clamp(static_cast<float>((now - b.time) / time), 0.0f, 1.0f);
        float width = (startWidth + (endWidth - startWidth) * age) * ppu;
        Color c = Mix(startColor, endColor, age);
        Vec2 sa = ctx.camera.WorldToScreen(a.position);
        Vec2 sb = ctx.camera.WorldToScreen(b.position);
        Vec2 d = sb - sa;
        float length = d.Length();
        // Segments under half a pixel are too short to show.
        if (length < 0.5f || width <= 0.0f || c.a <= 0.0f) continue;
        Vec2 mid = (sa + sb) * 0.5f;
        SpriteDraw q;
        q.dst = {mid.x - length * 0.5f, mid.y - width * 0.5f, length, width};
        q.center = {length * 0.5f, width * 0.5f};
        q.angle = std::atan2(d.y, d.x) * kRadToDeg;  // screen y points down: clockwise
        q.color = c;
        ctx.renderer.DrawSprite(q);
    }
}
