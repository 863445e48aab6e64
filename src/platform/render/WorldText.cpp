#include "platform/render/WorldText.h"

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
    d.color = color;
    d.box = {at.x, at.y, 0.0f, 0.0f};
    d.align = align;
    ctx.renderer.DrawText(d);
}
