#include "content/level/SilhouetteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

void SilhouetteRenderer::Draw(const RenderContext& ctx) {
    const Vec2 origin = GetTransform().Position();
    const int copies = repeat > 0.0f ? 1 : 0;
    for (int copy = -copies; copy <= copies; ++copy) {
        const float dx = origin.x + copy * repeat;
        for (const Span& s : spans) {
            const Rect world{s.rect.x + dx, s.rect.y + origin.y, s.rect.w, s.rect.h};
            if (!world.Overlaps(ctx.view)) continue;
            const Vec2 a = ctx.camera.WorldToScreen({world.x, world.y + world.h});
            const Vec2 b = ctx.camera.WorldToScreen({world.x + world.w, world.y});
            // Whole pixels, so neighbouring rows and columns meet without a seam.
            const float left = std::floor(a.x), top = std::floor(a.y);
            ctx.renderer.FillRect({left, top, std::ceil(b.x) - left, std::ceil(b.y) - top},
                                  s.color);
        }
    }
}

void SilhouetteRenderer::AddSilhouette(float x0, float x1,
                                       const std::function<float(float)>& height, float baseY,
                                       float row, float step, Color color, float capFrom,
                                       Color cap) {
    // Sample by index, so rounding never loses the last column.
    const int columns = static_cast<int>(std::ceil((x1 - x0) / step));
    std::vector<float> h(static_cast<size_t>(columns));
    float maxHeight = 0.0f;
    for (int i = 0; i < columns; ++i) maxHeight = std::max(maxHeight, h[i] = height(x0 + i * step));
    for (float y = 0.0f; y < maxHeight; y += row) {
        int start = -1;
        for (int i = 0; i <= columns; ++i) {
            const bool filled = i < columns && h[i] > y + row * 0.5f;
            if (filled && start < 0) start = i;
            if (!filled && start >= 0) {
                const float from = x0 + start * step, to = std::min(x1, x0 + i * step);
                spans.push_back({{from, baseY + y, to - from, row}, y >= capFrom ? cap : color});
                start = -1;
            }
        }
    }
}

void SilhouetteRenderer::AddEllipses(const std::vector<Ellipse>& ellipses, float row, Color color) {
    if (ellipses.empty()) return;
    float bottom = 1e30f, top = -1e30f;
    for (const Ellipse& e : ellipses) {
        bottom = std::min(bottom, e.centre.y - e.radius.y);
        top = std::max(top, e.centre.y + e.radius.y);
    }
    for (float y = bottom; y < top; y += row) {
        // Each ellipse's chord at the row's middle; overlapping chords make one span.
        const float mid = y + row * 0.5f;
        std::vector<std::pair<float, float>> chords;
        for (const Ellipse& e : ellipses) {
            const float t = (mid - e.centre.y) / e.radius.y;
            if (t <= -1.0f || t >= 1.0f) continue;
            const float half = e.radius.x * std::sqrt(1.0f - t * t);
            chords.push_back({e.centre.x - half, e.centre.x + half});
        }
        std::sort(chords.begin(), chords.end());
        for (size_t i = 0; i < chords.size();) {
            float from = chords[i].first, to = chords[i].second;
            for (++i; i < chords.size() && chords[i].first <= to; ++i)
                to = std::max(to, chords[i].second);
            spans.push_back({{from, y, to - from, row}, color});
        }
    }
}
