#include "content/level/SilhouetteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Whole pixels, so neighbouring shapes meet without a seam.
void Fill(Renderer& r, float left, float top, float right, float bottom, Color color) {
    const float l = std::floor(left), t = std::floor(top);
    const float w = std::ceil(right) - l, h = std::ceil(bottom) - t;
    if (w > 0.0f && h > 0.0f) r.FillRect({l, t, w, h}, color);
}
}  // namespace

void SilhouetteRenderer::Draw(const RenderContext& ctx) {
    const Vec2 origin = GetTransform().Position();
    const int copies = repeat > 0.0f ? 1 : 0;
    for (int copy = -copies; copy <= copies; ++copy) {
        const Vec2 at{origin.x + copy * repeat, origin.y};
        for (const Gradient& g : gradients) DrawGradient(ctx, g, at);
        for (const Span& s : spans) {
            const Rect world{s.rect.x + at.x, s.rect.y + at.y, s.rect.w, s.rect.h};
            if (!world.Overlaps(ctx.view)) continue;
            const Vec2 a = ctx.camera.WorldToScreen({world.x, world.y + world.h});
            const Vec2 b = ctx.camera.WorldToScreen({world.x + world.w, world.y});
            Fill(ctx.renderer, a.x, a.y, b.x, b.y, s.color);
        }
        for (const Profile& p : profiles) DrawProfile(ctx, p, at);
        for (const EllipseGroup& g : ellipseGroups) DrawEllipses(ctx, g, at);
    }
}

float SilhouetteRenderer::HeightAt(const Profile& p, const std::vector<float>& heights, float x) {
    if (heights.empty()) return 0.0f;
    const float u = (x - p.x0) / p.step;
    if (u <= 0.0f) return heights.front();
    const size_t i = static_cast<size_t>(u);
    if (i + 1 >= heights.size()) return heights.back();
    const float t = u - static_cast<float>(i);
    return heights[i] + (heights[i + 1] - heights[i]) * t;
}

void SilhouetteRenderer::DrawProfile(const RenderContext& ctx, const Profile& p, Vec2 origin) {
    if (p.heights.empty()) return;
    const float wx0 = origin.x + p.x0;
    const float wx1 = wx0 + p.step * static_cast<float>(p.heights.size() - 1);
    if (wx1 < ctx.view.x || wx0 > ctx.view.x + ctx.view.w) return;
    const float ppu = ctx.camera.PixelsPerUnit();
    if (ppu <= 0.0f) return;
    const Vec2 left = ctx.camera.WorldToScreen({wx0, origin.y + p.baseY});
    const float baseScreen = left.y;
    const int width = ctx.renderer.OutputSize().width;
    const int c0 = std::max(0, static_cast<int>(std::floor(left.x)));
    const int c1 = std::min(width, static_cast<int>(std::ceil(left.x + (wx1 - wx0) * ppu)));
    // One column of pixels at a time, the outline read at the column's middle; neighbouring
    // columns that reach the same pixel row are drawn as one rectangle.
    auto top = [&](const std::vector<float>& h, int column) {
        const float x = p.x0 + (static_cast<float>(column) + 0.5f - left.x) / ppu;
        return std::round(baseScreen - HeightAt(p, h, x) * ppu);
    };
    const bool capped = !p.capFrom.empty();
    int runStart = c0;
    float runTop = 0.0f, runCap = 0.0f;
    for (int c = c0; c <= c1; ++c) {
        float t = 0.0f, cap = 0.0f;
        if (c < c1) {
            t = top(p.heights, c);
            cap = capped ? std::max(t, top(p.capFrom, c)) : t;
            if (c == c0) {
                runTop = t;
                runCap = cap;
            }
            if (t == runTop && cap == runCap) continue;
        }
        if (c > runStart) {
            const float l = static_cast<float>(runStart), r = static_cast<float>(c);
            if (runCap > runTop) ctx.renderer.FillRect({l, runTop, r - l, runCap - runTop}, p.cap);
            if (baseScreen > runCap) Fill(ctx.renderer, l, runCap, r, baseScreen, p.color);
        }
        runStart = c;
        runTop = t;
        runCap = cap;
    }
}

void SilhouetteRenderer::DrawEllipses(const RenderContext& ctx, const EllipseGroup& g,
                                      Vec2 origin) {
    if (g.ellipses.empty()) return;
    float bottom = 1e30f, top = -1e30f, leftMost = 1e30f, rightMost = -1e30f;
    for (const Ellipse& e : g.ellipses) {
        bottom = std::min(bottom, e.centre.y - e.radius.y);
        top = std::max(top, e.centre.y + e.radius.y);
        leftMost = std::min(leftMost, e.centre.x - e.radius.x);
        rightMost = std::max(rightMost, e.centre.x + e.radius.x);
    }
    const Rect box{origin.x + leftMost, origin.y + bottom, rightMost - leftMost, top - bottom};
    if (!box.Overlaps(ctx.view)) return;
    const float ppu = ctx.camera.PixelsPerUnit();
    if (ppu <= 0.0f) return;
    const Vec2 topLeft = ctx.camera.WorldToScreen({origin.x, origin.y + top});
    const Vec2 originScreen = ctx.camera.WorldToScreen(origin);
    const int height = ctx.renderer.OutputSize().height;
    const int r0 = std::max(0, static_cast<int>(std::floor(topLeft.y)));
    const int r1 = std::min(height, static_cast<int>(std::ceil(topLeft.y + (top - bottom) * ppu)));
    std::vector<std::pair<float, float>> chords;
    // One row of pixels at a time: each ellipse's chord at the row's middle, overlapping
    // chords drawn as one.
    for (int row = r0; row < r1; ++row) {
        const float y = (originScreen.y - (static_cast<float>(row) + 0.5f)) / ppu;
        chords.clear();
        for (const Ellipse& e : g.ellipses) {
            const float t = (y - e.centre.y) / e.radius.y;
            if (t <= -1.0f || t >= 1.0f) continue;
            const float half = e.radius.x * std::sqrt(1.0f - t * t);
            chords.push_back({e.centre.x - half, e.centre.x + half});
        }
        std::sort(chords.begin(), chords.end());
        for (size_t i = 0; i < chords.size();) {
            float from = chords[i].first, to = chords[i].second;
            for (++i; i < chords.size() && chords[i].first <= to; ++i)
                to = std::max(to, chords[i].second);
            const float l = std::round(originScreen.x + from * ppu);
            const float r = std::round(originScreen.x + to * ppu);
            if (r > l) ctx.renderer.FillRect({l, static_cast<float>(row), r - l, 1.0f}, g.color);
        }
    }
}

void SilhouetteRenderer::DrawGradient(const RenderContext& ctx, const Gradient& g, Vec2 origin) {
    const Rect world{g.rect.x + origin.x, g.rect.y + origin.y, g.rect.w, g.rect.h};
    if (!world.Overlaps(ctx.view) || g.rect.h <= 0.0f) return;
    const Vec2 a = ctx.camera.WorldToScreen({world.x, world.y + world.h});
    const Vec2 b = ctx.camera.WorldToScreen({world.x + world.w, world.y});
    const int height = ctx.renderer.OutputSize().height;
    const int r0 = std::max(0, static_cast<int>(std::floor(a.y)));
    const int r1 = std::min(height, static_cast<int>(std::ceil(b.y)));
    // Bands two pixels tall: finer than the eye can tell apart, half the rectangles.
    constexpr int kBand = 2;
    for (int row = r0; row < r1; row += kBand) {
        const float t =
            std::clamp((b.y - (static_cast<float>(row) + kBand * 0.5f)) / (b.y - a.y), 0.0f, 1.0f);
        const float rows = static_cast<float>(std::min(kBand, r1 - row));
        Fill(ctx.renderer, a.x, static_cast<float>(row), b.x, static_cast<float>(row) + rows,
             Mix(g.bottom, g.top, t));
    }
}

void SilhouetteRenderer::AddProfile(float x0, float x1, const std::function<float(float)>& height,
                                    float baseY, float step, Color color,
                                    const std::function<float(float)>& capFrom, Color cap) {
    Profile p;
    p.x0 = x0;
    p.step = step;
    p.baseY = baseY;
    p.color = color;
    p.cap = cap;
    // Sampled by index, so rounding never loses the last point.
    const int points = static_cast<int>(std::ceil((x1 - x0) / step)) + 1;
    for (int i = 0; i < points; ++i) {
        const float x = std::min(x1, x0 + static_cast<float>(i) * step);
        p.heights.push_back(height(x));
        if (capFrom) p.capFrom.push_back(capFrom(x));
    }
    profiles.push_back(std::move(p));
}

void SilhouetteRenderer::AddEllipses(const std::vector<Ellipse>& ellipses, Color color) {
    if (!ellipses.empty()) ellipseGroups.push_back({ellipses, color});
}

void SilhouetteRenderer::AddGradient(Rect rect, Color bottom, Color top) {
    gradients.push_back({rect, bottom, top});
}
