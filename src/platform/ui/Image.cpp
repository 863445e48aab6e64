/*
 * Draws a picture as one sprite, cutting its box and its texture by the same fraction so a partial
 * fill is cropped, not squeezed.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Renderer.h"

void Image::DrawUi(Renderer& renderer, const Rect& r, float) {
    SpriteDraw d;
    d.texture = sprite;
    d.dst = r;
    d.color = DrawColor();
    if (fillMethod == FillMethod::Horizontal) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        d.dst.w = r.w * f;
        d.uv.w = f;
        // Filled 0.25 from the right, a box at x 100 and 200 wide draws at x 250 with uv.x 0.75.
        if (fillOrigin == FillOrigin::Right) {
            d.dst.x = r.x + r.w - d.dst.w;
            d.uv.x = 1.0f - f;
        }
    }
    renderer.DrawSprite(d);
}
