#include "platform/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

void WorldText::Draw(const RenderContext& ctx) {
    if (text.empty()) return;
    const Transform& t = GetTransform();
    float px = fontSize * std::fabs(t.LossyScale().y) * ctx.camera.PixelsPerUnit();
    Vec2 at = ctx.camera.WorldToScreen(t.Position());
    TextDraw d;
    d.text = text;
    d.pixelSize = px;
    d.bold = bold;
    d.box = {at.x, at.y, 0.0f, 0.0f};
    d.align = align;
    if (outline.a > 0.0f) {
        // The rim is the text itself in the rim colour, shifted round the eight compass points
        // (fading with the text); a pixel at least, so it shows at any size.
        const float w = std::max(1.0f, px * outlineWidth);
        d.color = {outline.r, outline.g, outline.b, outline.a * color.a};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                d.box = {at.x + dx * w, at.y + dy * w, 0.0f, 0.0f};
                ctx.renderer.DrawText(d);
            }
        d.box = {at.x, at.y, 0.0f, 0.0f};
    }
    d.color = color;
    ctx.renderer.DrawText(d);
}
