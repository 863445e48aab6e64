/*
 * Draws scenery made of gradients, plain rectangles, height outlines and groups of ellipses, all
 * given in world units relative to the object. Draw and Preload first call TraceAt, which converts
 * outlines and ellipse bounds to whole pixels at the camera's scale and keeps the result in
 * traced_. Outlines and ellipses then go to the renderer as pictures of limited width, each with a
 * key hashed from the shapes and the scale and a function that paints it. The keys, the painting
 * and the drawing all read traced_, so none of them may run before TraceAt. Adding an outline or
 * ellipses discards the trace.
 */
#include "content/level/SilhouetteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
// Part of the picture key: it keeps picture 0 of outline 0 apart from picture 0 of the ellipses.
enum Kind { kProfile = 1, kEllipses = 2 };

// Gives a at t = 0 and b at t = 1. t is not limited here, so the caller clamps it.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Whole pixels, so neighbouring shapes meet without a seam.
void Fill(Renderer& r, float left, float top, float right, float bottom, Color color) {
    // Edges are rounded outwards: 10.3 to 12.1 fills pixels 10 to 13, a width of 3. Empty or
    // reversed rectangles are dropped.
    const float l = std::floor(left), t = std::floor(top);
    const float w = std::ceil(right) - l, h = std::ceil(bottom) - t;
    if (w > 0.0f && h > 0.0f) r.FillRect({l, t, w, h}, color);
}

// Packs alpha into the top byte, then red, green and blue. Channels are clamped first, so a value
// above 1 cannot spill into its neighbour: 0.5 becomes 128, and opaque red becomes 0xFFFF0000.
uint32_t Argb(Color c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// FNV-1a over the bytes of some values.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes, so it suits only types without padding or pointers. Vectors and
    // colours have their own overloads for that reason.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length goes in first so that neighbouring lists cannot blur together: {1} {2, 3} and {1,
    // 2} {3} would otherwise feed the same bytes.
    void Add(const std::vector<float>& v) {
        Add(v.size());
        Bytes(v.data(), v.size() * sizeof(float));
    }
    void Add(Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) Add(f);
    }
};

// Rounds up, so a partly filled last picture counts. If a picture were 512 wide, 1200 columns
// would need 1711 / 512 = 3. No columns means no pictures.
int Pictures(int columns) {
    return (columns + SilhouetteRenderer::kPictureWidth - 1) / SilhouetteRenderer::kPictureWidth;
}
}  // namespace

void SilhouetteRenderer::Draw(const RenderContext& ctx) {
    const float ppu = ctx.camera.PixelsPerUnit();
    if (ppu <= 0.0f) return;
    // Refreshes traced_, which DrawProfile and DrawEllipses read without checking it themselves.
    TraceAt(ppu);
    const Vec2 origin = GetTransform().Position();
    // A positive repeat draws three copies: with repeat 40 and the object at x = 5 they stand at
    // -35, 5 and 45. Otherwise there is one copy.
    const int copies = repeat > 0.0f ? 1 : 0;
    for (int copy = -copies; copy <= copies; ++copy) {
        const Vec2 at{origin.x + copy * repeat, origin.y};
        // Within a copy the order is back to front: gradients, rectangles, outlines, ellipses.
        for (const Gradient& g : gradients) DrawGradient(ctx, g, at);
        for (const Span& s : spans) {
            const Rect world{s.rect.x + at.x, s.rect.y + at.y, s.rect.w, s.rect.h};
            if (!world.Overlaps(ctx.view)) continue;
            // World y grows upwards and screen y downwards, so the world's upper left corner
            // becomes the rectangle's first screen corner.
            const Vec2 a = ctx.camera.WorldToScreen({world.x, world.y + world.h});
            const Vec2 b = ctx.camera.WorldToScreen({world.x + world.w, world.y});
            Fill(ctx.renderer, a.x, a.y, b.x, b.y, s.color);
        }
        for (size_t i = 0; i < profiles.size(); ++i) DrawProfile(ctx, i, at);
        DrawEllipses(ctx, at);
    }
}

// Offers the renderer the same keys that drawing will use, so the pictures can be ready
// beforehand. They match only at this scale, because the scale is part of the key.
void SilhouetteRenderer::Preload(const RenderContext& ctx) {
    const float ppu = ctx.camera.PixelsPerUnit();
    if (ppu <= 0.0f) return;
    const Traced& t = TraceAt(ppu);
    for (size_t i = 0; i < t.profiles.size(); ++i) {
        // A flat outline has no picture; DrawProfile covers it with its rectangle alone. The
        // painting functions given below hold indices and read the shapes and traced_ when they
        // run, not when they are made.
        if (t.profiles[i].highest <= t.profiles[i].solid) continue;
        for (int k = 0; k < Pictures(t.profiles[i].columns); ++k)
            ctx.renderer.PreloadPainted(Key(kProfile, i, k),
                                        [this, i, k] { return PaintProfile(i, k); });
    }
    for (int k = 0; k < Pictures(t.ellipses.columns); ++k)
        ctx.renderer.PreloadPainted(Key(kEllipses, 0, k), [this, k] { return PaintEllipses(k); });
}

// Interpolates between the two samples around x and holds the end values outside the range. With
// x0 = 0, step 2 and heights 1, 3, 2, x = 3 gives u = 1.5 and so 3 + (2 - 3) * 0.5 = 2.5.
float SilhouetteRenderer::HeightAt(const Profile& p, const std::vector<float>& heights, float x) {
    if (heights.empty()) return 0.0f;
    const float u = (x - p.x0) / p.step;
    if (u <= 0.0f) return heights.front();
    const size_t i = static_cast<size_t>(u);
    if (i + 1 >= heights.size()) return heights.back();
    const float t = u - static_cast<float>(i);
    return heights[i] + (heights[i + 1] - heights[i]) * t;
}

const SilhouetteRenderer::Traced& SilhouetteRenderer::TraceAt(float ppu) {
    // The trace is reused while the scale and the numbers of outlines and ellipse groups are
    // unchanged. A value edited in place is not noticed by this test; the trace has to be reset,
    // as AddProfile and AddEllipses do.
    if (traced_.pixelsPerUnit == ppu && traced_.profiles.size() == profiles.size() &&
        traced_.ellipseGroups == ellipseGroups.size())
        return traced_;
    traced_ = {};
    traced_.pixelsPerUnit = ppu;
    traced_.ellipseGroups = ellipseGroups.size();
    // Hashes the contents, not the addresses, so equal shapes at equal scale lead to equal keys.
    // Anything that changes a painted pixel must be added here, or an old picture could be shown
    // for the new shape.
    Hasher shapes;
    for (const Profile& p : profiles) {
        shapes.Add(p.x0), shapes.Add(p.step), shapes.Add(p.baseY);
        shapes.Add(p.heights), shapes.Add(p.capFrom);
        shapes.Add(p.color), shapes.Add(p.cap);
    }
    for (const EllipseGroup& g : ellipseGroups) {
        shapes.Add(g.ellipses.size());
        for (const Ellipse& e : g.ellipses)
            for (float f : {e.centre.x, e.centre.y, e.radius.x, e.radius.y}) shapes.Add(f);
        shapes.Add(g.color);
    }
    traced_.shapes = shapes.h;

    // One column of pixels at a time, the outline read at the column's middle.
    for (const Profile& p : profiles) {
        TracedProfile t;
        if (!p.heights.empty()) {
            // Samples enclose one step fewer than their number: 5 heights at step 0.5 span 2
            // units, or 200 columns at 100 pixels per unit. A single height has no width and
            // yields no columns.
            const float width = p.step * static_cast<float>(p.heights.size() - 1);
            t.columns = std::max(0, static_cast<int>(std::ceil(width * ppu)));
        }
        t.top.resize(static_cast<size_t>(t.columns));
        t.body.resize(static_cast<size_t>(t.columns));
        // Starts far above any real height so the first column lowers it; with no columns it is 0.
        t.solid = t.columns > 0 ? 1 << 30 : 0;
        for (int c = 0; c < t.columns; ++c) {
            const float x = p.x0 + (static_cast<float>(c) + 0.5f) / ppu;
            const int top =
                std::max(0, static_cast<int>(std::lround(HeightAt(p, p.heights, x) * ppu)));
            // The body is the part below the cap, held between 0 and top. With top 120, a cap
            // starting at 90 colours rows 91 to 120, while one starting at 150 is cut to 120 and
            // leaves no cap. Without cap samples the body reaches the top.
            int body = top;
            if (!p.capFrom.empty())
                body = std::clamp(static_cast<int>(std::lround(HeightAt(p, p.capFrom, x) * ppu)), 0,
                                  top);
            t.top[static_cast<size_t>(c)] = top;
            t.body[static_cast<size_t>(c)] = body;
            // solid ends as the lowest body height and highest as the tallest column. The span
            // between them is all that needs a picture.
            t.solid = std::min(t.solid, body);
            t.highest = std::max(t.highest, top);
        }
        traced_.profiles.push_back(std::move(t));
    }

    // The bounds start reversed, so with no ellipses the test below fails and no size is set.
    float bottom = 1e30f, top = -1e30f, left = 1e30f, right = -1e30f;
    for (const EllipseGroup& g : ellipseGroups)
        for (const Ellipse& e : g.ellipses) {
            bottom = std::min(bottom, e.centre.y - e.radius.y);
            top = std::max(top, e.centre.y + e.radius.y);
            left = std::min(left, e.centre.x - e.radius.x);
            right = std::max(right, e.centre.x + e.radius.x);
        }
    if (right > left && top > bottom) {
        traced_.ellipses.left = left;
        traced_.ellipses.top = top;
        traced_.ellipses.columns = static_cast<int>(std::ceil((right - left) * ppu));
        traced_.ellipses.rows = static_cast<int>(std::ceil((top - bottom) * ppu));
    }
    return traced_;
}

// Valid only for the current trace. The scale is mixed in because the same shapes give different
// pixels at another scale.
uint64_t SilhouetteRenderer::Key(int kind, size_t index, int picture) const {
    Hasher key;
    key.Add(traced_.shapes), key.Add(traced_.pixelsPerUnit);
    key.Add(kind), key.Add(index), key.Add(picture);
    return key.h;
}

PaintedImage SilhouetteRenderer::PaintProfile(size_t index, int picture) const {
    const Profile& p = profiles[index];
    const TracedProfile& t = traced_.profiles[index];
    // The last picture stops at the final column and may be narrower than the others.
    const int c0 = picture * kPictureWidth, c1 = std::min(t.columns, c0 + kPictureWidth);
    PaintedImage image;
    image.width = std::max(0, c1 - c0);
    // Covers only the rows above solid. With highest 120 and solid 80 there are 40 rows, standing
    // for heights 120 down to 81. A column with body 95 and top 110 stays transparent in rows 0 to
    // 9, takes the cap in rows 10 to 24 and the body from row 25.
    image.height = t.highest - t.solid;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0u);
    const uint32_t body = Argb(p.color), cap = Argb(p.cap);
    // Row r is the pixel row highest - r above the base line.
    for (int r = 0; r < image.height; ++r) {
        const int above = t.highest - r;
        uint32_t* row = image.pixels.data() + static_cast<size_t>(r) * image.width;
        for (int c = c0; c < c1; ++c) {
            const size_t i = static_cast<size_t>(c);
            if (above <= t.body[i])
                row[c - c0] = body;
            else if (above <= t.top[i])
                row[c - c0] = cap;
        }
    }
    return image;
}

PaintedImage SilhouetteRenderer::PaintEllipses(int picture) const {
    const TracedEllipses& t = traced_.ellipses;
    const float ppu = traced_.pixelsPerUnit;
    const int c0 = picture * kPictureWidth, c1 = std::min(t.columns, c0 + kPictureWidth);
    PaintedImage image;
    image.width = std::max(0, c1 - c0);
    image.height = t.rows;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0u);
    // One row of pixels at a time: each ellipse's chord at the row's middle, the groups
    // painted in order over each other.
    for (int r = 0; r < image.height; ++r) {
        const float y = t.top - (static_cast<float>(r) + 0.5f) / ppu;
        uint32_t* row = image.pixels.data() + static_cast<size_t>(r) * image.width;
        for (const EllipseGroup& g : ellipseGroups) {
            const uint32_t color = Argb(g.color);
            for (const Ellipse& e : g.ellipses) {
                // The row's distance from the centre as a share of the radius. Rows at or beyond
                // the rim are skipped, which keeps the square root's argument positive. With radii
                // 5 and 2 and a row 1.2 above the centre, u is 0.6 and half the chord is 5 * 0.8 =
                // 4.
                const float u = (y - e.centre.y) / e.radius.y;
                if (u <= -1.0f || u >= 1.0f) continue;
                const float half = e.radius.x * std::sqrt(1.0f - u * u);
                // Columns count from the left edge of all the ellipses together, not of this
                // picture, so a chord crossing two pictures continues without a step.
                const int l = static_cast<int>(std::lround((e.centre.x - half - t.left) * ppu));
                const int rr = static_cast<int>(std::lround((e.centre.x + half - t.left) * ppu));
                // Pixels are replaced, not blended, so where groups overlap the later colour
                // stands alone. The right end is exclusive.
                for (int c = std::max(l, c0); c < std::min(rr, c1); ++c) row[c - c0] = color;
            }
        }
    }
    return image;
}

void SilhouetteRenderer::DrawProfile(const RenderContext& ctx, size_t index, Vec2 origin) {
    const Profile& p = profiles[index];
    const TracedProfile& t = traced_.profiles[index];
    if (t.columns <= 0) return;
    const PixelSize size = ctx.renderer.OutputSize();
    const Vec2 at = ctx.camera.WorldToScreen({origin.x + p.x0, origin.y + p.baseY});
    // The position is rounded once and everything else is counted from it in whole pixels, so the
    // rectangle and the pictures meet exactly.
    const int left = static_cast<int>(std::lround(at.x));
    const int base = static_cast<int>(std::lround(at.y));
    if (left >= size.width || left + t.columns <= 0 || base - t.highest >= size.height) return;
    // Below the lowest point of the outline every column is the body colour: one rectangle.
    if (t.solid > 0)
        Fill(ctx.renderer, static_cast<float>(std::max(left, -1)),
             static_cast<float>(base - t.solid),
             static_cast<float>(std::min(left + t.columns, size.width + 1)),
             static_cast<float>(base), p.color);
    // With base 500, highest 120 and solid 80, the rectangle fills rows 420 to 500 and the
    // pictures start at 380 and end at 420. They are skipped when there is no relief or when their
    // lower edge is above the screen.
    const int top = base - t.highest;
    if (t.highest <= t.solid || base - t.solid <= 0) return;
    for (int k = 0; k < Pictures(t.columns); ++k) {
        const int x = left + k * kPictureWidth;
        const int w = std::min(kPictureWidth, t.columns - k * kPictureWidth);
        // Each picture is tested on its own, so a wide outline costs only the pictures that touch
        // the screen.
        if (x >= size.width || x + w <= 0) continue;
        ctx.renderer.DrawPainted(Key(kProfile, index, k), x, top,
                                 [this, index, k] { return PaintProfile(index, k); });
    }
}

void SilhouetteRenderer::DrawEllipses(const RenderContext& ctx, Vec2 origin) {
    const TracedEllipses& t = traced_.ellipses;
    if (t.columns <= 0 || t.rows <= 0) return;
    const PixelSize size = ctx.renderer.OutputSize();
    // Placed by the upper left corner of the common bounds, the same corner PaintEllipses measures
    // from.
    const Vec2 at = ctx.camera.WorldToScreen({origin.x + t.left, origin.y + t.top});
    const int left = static_cast<int>(std::lround(at.x));
    const int top = static_cast<int>(std::lround(at.y));
    if (top >= size.height || top + t.rows <= 0) return;
    for (int k = 0; k < Pictures(t.columns); ++k) {
        const int x = left + k * kPictureWidth;
        const int w = std::min(kPictureWidth, t.columns - k * kPictureWidth);
        if (x >= size.width || x + w <= 0) continue;
        ctx.renderer.DrawPainted(Key(kEllipses, 0, k), x, top,
                                 [this, k] { return PaintEllipses(k); });
    }
}

void SilhouetteRenderer::DrawGradient(const RenderContext& ctx, const Gradient& g, Vec2 origin) {
    const Rect world{g.rect.x + origin.x, g.rect.y + origin.y, g.rect.w, g.rect.h};
    // The height test also protects the division by b.y - a.y below.
    if (!world.Overlaps(ctx.view) || g.rect.h <= 0.0f) return;
    const Vec2 a = ctx.camera.WorldToScreen({world.x, world.y + world.h});
    const Vec2 b = ctx.camera.WorldToScreen({world.x + world.w, world.y});
    const int height = ctx.renderer.OutputSize().height;
    // Only the rows are cut to the screen. The blend still uses the full a.y and b.y, so the
    // colours do not shift when part of the rectangle is out of view.
    const int r0 = std::max(0, static_cast<int>(std::floor(a.y)));
    const int r1 = std::min(height, static_cast<int>(std::ceil(b.y)));
    // Bands two pixels tall: finer than the eye can tell apart, half the rectangles.
    constexpr int kBand = 2;
    for (int row = r0; row < r1; row += kBand) {
        // Takes the colour at the band's middle: for a rectangle from 0 to 100, row 0 gives 0.99,
        // nearly the top colour, and row 98 gives 0.01. The clamp covers a last band whose middle
        // falls below the edge.
        const float t =
            std::clamp((b.y - (static_cast<float>(row) + kBand * 0.5f)) / (b.y - a.y), 0.0f, 1.0f);
        // An odd number of rows leaves a last band one pixel tall.
        const float rows = static_cast<float>(std::min(kBand, r1 - row));
        Fill(ctx.renderer, a.x, static_cast<float>(row), b.x, static_cast<float>(row) + rows,
             Mix(g.bottom, g.top, t));
    }
}

// Samples the given functions at once and does not keep them. step must be positive, as the number
// of points is divided by it.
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
    // From 0 to 10 at step 3 there are 5 points, taken at 0, 3, 6, 9 and 10; the minimum keeps the
    // functions from being asked beyond x1.
    for (int i = 0; i < points; ++i) {
        const float x = std::min(x1, x0 + static_cast<float>(i) * step);
        p.heights.push_back(height(x));
        // Cap samples pair one to one with the heights. Without a function the list stays empty,
        // which TraceAt reads as no cap.
        if (capFrom) p.capFrom.push_back(capFrom(x));
    }
    profiles.push_back(std::move(p));
    traced_ = {};
}

void SilhouetteRenderer::AddEllipses(const std::vector<Ellipse>& ellipses, Color color) {
    // An empty list adds no group. Each call forms one group of one colour, painted over the
    // earlier ones.
    if (!ellipses.empty()) ellipseGroups.push_back({ellipses, color});
    traced_ = {};
}

void SilhouetteRenderer::AddGradient(Rect rect, Color bottom, Color top) {
    // Gradients are drawn straight from the list and are not part of the trace, so it stays valid.
    gradients.push_back({rect, bottom, top});
}
