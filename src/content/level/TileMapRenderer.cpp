#include "content/level/TileMapRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tilemap/TileMap.h"

void TileMapRenderer::Draw(const RenderContext& ctx) {
    if (!map) return;
    const Vec2 origin = GetTransform().Position();
    const Vec2 cell = map->CellSize();
    // The cells under the view, one extra on each side for the snapping.
    const int x0 = std::max(0, static_cast<int>(std::floor((ctx.view.x - origin.x) / cell.x)) - 1);
    const int x1 = std::min(map->Width() - 1,
                            static_cast<int>(std::ceil((ctx.view.x + ctx.view.w - origin.x) / cell.x)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((ctx.view.y - origin.y) / cell.y)) - 1);
    const int y1 = std::min(map->Height() - 1,
                            static_cast<int>(std::ceil((ctx.view.y + ctx.view.h - origin.y) / cell.y)) + 1);
    if (x0 > x1 || y0 > y1) return;
    for (const TileLayer& layer : map->TileLayers()) {
        if (!layer.visible || layer.opacity <= 0.0f) continue;
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                auto tile = map->Resolve(layer.AtCell(cx, cy));
                if (!tile || !tile->image) continue;
                const Tileset& set = *tile->tileset;
                const float iw = static_cast<float>(std::max(1, set.imageWidth));
                const float ih = static_cast<float>(std::max(1, set.imageHeight));
                Vec2 topLeft = ctx.camera.WorldToScreen(origin + Vec2{cx * cell.x, (cy + 1) * cell.y});
                Vec2 bottomRight = ctx.camera.WorldToScreen(origin + Vec2{(cx + 1) * cell.x, cy * cell.y});
                const float left = std::round(topLeft.x), top = std::round(topLeft.y);
                SpriteDraw d;
                d.texture = *tile->image;
                d.dst = {left, top, std::round(bottomRight.x) - left, std::round(bottomRight.y) - top};
                d.uv = {tile->source.x / iw, tile->source.y / ih, tile->source.width / iw,
                        tile->source.height / ih};
                d.flipX = tile->flipHorizontally;
                d.flipY = tile->flipVertically;
                d.color = {1.0f, 1.0f, 1.0f, layer.opacity};
                ctx.renderer.DrawSprite(d);
            }
        }
    }
}
