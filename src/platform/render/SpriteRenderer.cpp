#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

float SpriteRenderer::VisualRotation(const Transform& transform) {
    // Walk from the root down: a parent mirrored in one axis turns its children's rotations
    // the other way (S * R(a) == R(-a) * S for a reflection S).
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = &transform; t && n < 64;
         t = t->Parent() ? &t->Parent()->transform : nullptr)
        chain[n++] = t;
    float angle = 0.0f;
    bool mirrored = false;
    for (int i = n - 1; i >= 0; --i) {
        angle += mirrored ? -chain[i]->localRotation : chain[i]->localRotation;
        if ((chain[i]->localScale.x < 0.0f) != (chain[i]->localScale.y < 0.0f))
            mirrored = !mirrored;
    }
    return angle;
}

Rect SpriteRenderer::Bounds() const {
    const Transform& t = GetTransform();
    Vec2 s = t.LossyScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    bool fx = flipX != (s.x < 0.0f), fy = flipY != (s.y < 0.0f);
    float px = (fx ? 1.0f - pivot.x : pivot.x) * w, py = (fy ? 1.0f - pivot.y : pivot.y) * h;
    float a = VisualRotation(t) * kDegToRad, c = std::cos(a), sn = std::sin(a);
    Vec2 p = t.Position();
    Vec2 corners[4] = {{-px, -py}, {w - px, -py}, {-px, h - py}, {w - px, h - py}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 k : corners) {
        Vec2 r{p.x + k.x * c - k.y * sn, p.y + k.x * sn + k.y * c};
        minX = std::min(minX, r.x), maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y), maxY = std::max(maxY, r.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::Quad(const RenderContext& ctx, bool cull, SpriteDraw& d) const {
    const Transform& t = GetTransform();
    Vec2 s = t.LossyScale();
    float ppu = ctx.camera.PixelsPerUnit();
    float pw = size.x * std::fabs(s.x) * ppu, ph = size.y * std::fabs(s.y) * ppu;
    if (pw <= 0.0f || ph <= 0.0f || color.a <= 0.0f) return false;
    Vec2 at = ctx.camera.WorldToScreen(t.Position());
    // Cheap cull: no corner lies further than pw + ph from the pivot.
    float reach = pw + ph;
    if (cull && (at.x + reach < 0.0f || at.y + reach < 0.0f || at.x - reach > Screen::Width() ||
                 at.y - reach > Screen::Height()))
        return false;
    bool fx = flipX != (s.x < 0.0f), fy = flipY != (s.y < 0.0f);
    // Pivot inside the screen rectangle (y down), after mirroring.
    float px = (fx ? 1.0f - pivot.x : pivot.x) * pw;
    float py = (fy ? pivot.y : 1.0f - pivot.y) * ph;
    d.texture = sprite;
    d.dst = {at.x - px, at.y - py, pw, ph};
    d.center = {px, py};
    d.angle = -VisualRotation(t);  // screen angles turn clockwise
    d.flipX = fx;
    d.flipY = fy;
    d.color = color;
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    SpriteDraw d;
    if (Quad(ctx, true, d)) ctx.renderer.DrawSprite(d);
}

void SpriteRenderer::Preload(const RenderContext& ctx) {
    SpriteDraw d;
    if (sprite.empty() || !Quad(ctx, false, d)) return;
    ctx.renderer.PreloadSprite(d);
    // Whatever can turn round may be drawn facing the other way too.
    d.flipX = !d.flipX;
    ctx.renderer.PreloadSprite(d);
}
